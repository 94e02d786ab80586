// Plays clips on voices. Game time reaches the mixer only through Advance, once a frame with the frame time,
// so a mixer without a sound device knows when a voice has ended just as one with a device does.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.hpp"

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class Mixer {
public:
    virtual ~Mixer() = default;

    // Starts the clip on a new voice. volume 0-1; pitch is a speed factor above 0 (2: twice as fast, an octave
    // up). Bad values are logged and repaired; a clip without samples plays nothing and gives kNoVoice.
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop);
    // Changes the volume of a playing voice (0-1); it keeps its place in the clip.
    void SetVolume(VoiceId voice, float volume);
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }

    virtual void Stop(VoiceId voice) = 0;
    // False for a voice that has ended, was stopped or never was.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // seconds of game time since the last call
    virtual void Advance(float seconds) = 0;

protected:
    // Called with a clip that has samples, volume in 0-1 and pitch above 0.
    virtual VoiceId StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void ApplyMasterVolume(float) {}

private:
    float masterVolume_ = 1.0f;
};

}  // namespace engine
