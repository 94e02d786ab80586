// A mixer without a sound device, for the headless game: voices end when game time has run through their clip.
#pragma once

#include <vector>

#include "platform/audio/mixer.hpp"

namespace engine {

class SilentMixer : public Mixer {
public:
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(float seconds) override;

    // The volume the voice was last given; 0 once it has ended.
    float VoiceVolume(VoiceId voice) const;

protected:
    VoiceId StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;

private:
    struct Voice {
        VoiceId id;
        double length;  ///< seconds of the clip at normal speed
        double pitch;
        bool loop;
        float volume;
        double played = 0.0;  ///< seconds of the clip played so far
    };
    // By id; a vector, so that voices started and ended all the time cost no allocation.
    std::vector<Voice> voices_;
    std::vector<Voice>::iterator Find(VoiceId voice);
    std::vector<Voice>::const_iterator Find(VoiceId voice) const;
    VoiceId next_ = kNoVoice;
};

}  // namespace engine
