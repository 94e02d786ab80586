/*
 * Owns the mixer and feeds it each frame's time; a SilentMixer stands in for null, so mixer() can
 * always dereference.
 */
#include "platform/audio/audio_system.hpp"

#include "platform/audio/silent_mixer.hpp"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), mixer_(std::make_unique<SilentMixer>()) {}

void AudioSystem::SetMixer(std::unique_ptr<Mixer> mixer) {
    mixer_ = mixer ? std::move(mixer) : std::make_unique<SilentMixer>();
}

void AudioSystem::OnAudio() { mixer_->Advance(world_.clock().deltaTime); }

}  // namespace engine
