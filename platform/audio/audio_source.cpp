/*
 * Gives each source at most one mixer voice: Play stops the old voice before it starts another.
 * Volume is remembered while nothing sounds; clip, pitch and loop are read only when Play runs.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace engine {

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (voice_ != kNoVoice) world().Get<AudioSystem>().mixer().SetVolume(voice_, volume);
}

void AudioSource::Play() {
    if (!clip) return;
    Mixer& mixer = world().Get<AudioSystem>().mixer();
    if (voice_ != kNoVoice) mixer.Stop(voice_);
    voice_ = mixer.Play(clip, volume_, pitch, loop);
}

void AudioSource::Stop() {
    if (voice_ == kNoVoice) return;
    world().Get<AudioSystem>().mixer().Stop(voice_);
    voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
    // A voice that ran out leaves its id here, so the mixer is asked too.
    return voice_ != kNoVoice && world().Get<AudioSystem>().mixer().IsPlaying(voice_);
}

}  // namespace engine
