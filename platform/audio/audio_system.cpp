/*
 * Holds a mixer at all times, so that mixer() can dereference it unchecked: null installs a plain
 * one.
 */
#include "platform/audio/audio_system.hpp"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), mixer_(std::make_unique<Mixer>()) {}

void AudioSystem::SetMixer(std::unique_ptr<Mixer> mixer) {
    mixer_ = mixer ? std::move(mixer) : std::make_unique<Mixer>();
}

void AudioSystem::OnAudio() { mixer_->Advance(world_.clock().deltaTime); }

}  // namespace engine
