// Plays clips on voices. Every mixer keeps the same record of its voices (clip, volume, pitch, loop and place in the
// clip), whether a sound device plays them or nothing does: a backend with a device derives from it and is told each
// change. Game time reaches the mixer only through Advance, once a frame with the frame time, so voices end by game
// time on every backend, and Render gives what the voices add up to, as the device sums them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class Mixer {
public:
    // Room for more voices at once than the game's sounds can play (each plays on one voice), so that voices come
    // and go without allocating.
    static constexpr std::size_t kVoiceRoom = 32;

    Mixer() { voices_.reserve(kVoiceRoom); }
    virtual ~Mixer() = default;

    // Starts the clip on a new voice. volume 0-1; pitch is a speed factor above 0 (2: twice as fast, an octave
    // up). Bad values are logged and repaired; a clip without samples plays nothing and gives kNoVoice.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    // Changes the volume of a playing voice (0-1); it keeps its place in the clip.
    void SetVolume(VoiceId voice, float volume);
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void Stop(VoiceId voice);
    // False for a voice that has ended, was stopped or never was.
    bool IsPlaying(VoiceId voice) const;
    // The volume the voice was last given; 0 once it has ended.
    float VoiceVolume(VoiceId voice) const;
    // seconds of game time since the last call
    void Advance(float seconds);

    // Adds to out what the voices play over its next out.size() samples at sampleRate, from where they are now: each
    // clip at its pitch and volume, times the master volume, summed and not clipped. Advance moves them on.
    void Render(std::span<float> out, int sampleRate) const;

protected:
    // A sound device's side of each change; without a device there is none. DeviceStart is called with a clip that
    // has samples, volume in 0-1 and pitch above 0; false when the device has no room for the voice.
    virtual bool DeviceStart(VoiceId, const AudioClip&, float /*volume*/, float /*pitch*/, bool /*loop*/) {
        return true;
    }
    virtual void DeviceStop(VoiceId) {}
    virtual void DeviceVolume(VoiceId, float) {}
    virtual void DeviceMasterVolume(float) {}
    // Once a frame, with the seconds that the voices play from where they are, before they move on by them.
    virtual void DeviceAdvance(float /*seconds*/) {}

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        double pitch;
        bool loop;
        double played = 0.0;  ///< seconds of the clip played so far
    };
    // By id; a vector, so that voices started and ended all the time cost no allocation.
    std::vector<Voice> voices_;
    VoiceId next_ = kNoVoice;
    float masterVolume_ = 1.0f;

    std::vector<Voice>::iterator Find(VoiceId voice);
    std::vector<Voice>::const_iterator Find(VoiceId voice) const;
};

}  // namespace engine
