#include "platform/audio/silent_mixer.hpp"

#include "platform/core/log.hpp"

namespace engine {

VoiceId SilentMixer::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (++next_ == kNoVoice) ++next_;
    voices_[next_] = Voice{clip.Length(), pitch, loop, volume};
    return next_;
}

void SilentMixer::SetVoiceVolume(VoiceId voice, float volume) {
    const auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.volume = volume;
}

void SilentMixer::Stop(VoiceId voice) { voices_.erase(voice); }

bool SilentMixer::IsPlaying(VoiceId voice) const { return voices_.count(voice) > 0; }

float SilentMixer::VoiceVolume(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() ? found->second.volume : 0.0f;
}

void SilentMixer::Advance(float seconds) {
    if (!(seconds >= 0.0f)) {
        Log::Warn("sound: the silent mixer cannot go back ", seconds, " seconds; time stands still");
        return;
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.played += seconds * v.pitch;
        if (!v.loop && v.played >= v.length)
            it = voices_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
