/*
 * Checks and repairs arguments before they reach a backend's StartVoice, SetVoiceVolume or
 * ApplyMasterVolume, so implementations need no checks of their own.
 */
#include "platform/audio/mixer.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace engine {
namespace {

float Volume(const char* what, const std::string& name, float volume) {
    // NaN fails both comparisons here and the one below, so it becomes 0; 1.5 becomes 1.
    if (volume >= 0.0f && volume <= 1.0f) return volume;
    const float repaired = volume > 1.0f ? 1.0f : 0.0f;
    Log::Warn(what, name, ": volume ", volume, " is out of 0..1; using ", repaired);
    return repaired;
}

}  // namespace

VoiceId Mixer::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (clip.samples.empty() || clip.sampleRate <= 0) {
        Log::Warn("clip ", clip.name, " has no samples to play");
        return kNoVoice;
    }
    // The negated test catches NaN as well as 0 and negative pitches.
    if (!(pitch > 0.0f)) {
        Log::Warn("clip ", clip.name, ": pitch ", pitch, " must be above 0; playing at 1");
        pitch = 1.0f;
    }
    return StartVoice(clip, Volume("clip ", clip.name, volume), pitch, loop);
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    SetVoiceVolume(voice, Volume("voice ", std::to_string(voice), volume));
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume_ = Volume("master", "", volume);
    ApplyMasterVolume(masterVolume_);
}

}  // namespace engine
