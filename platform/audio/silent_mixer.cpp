/*
 * Keeps voices as records of how many seconds of their clip have been played. Being in the list is
 * what playing means: Stop and Advance erase, and calls with an ended id find nothing. The binary
 * searches need the list sorted by id.
 */
#include "platform/audio/silent_mixer.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace engine {

namespace {
constexpr auto kById = [](const auto& voice, VoiceId id) { return voice.id < id; };
}  // namespace

std::vector<SilentMixer::Voice>::iterator SilentMixer::Find(VoiceId voice) {
    const auto found = std::lower_bound(voices_.begin(), voices_.end(), voice, kById);
    return found != voices_.end() && found->id == voice ? found : voices_.end();
}

std::vector<SilentMixer::Voice>::const_iterator SilentMixer::Find(VoiceId voice) const {
    const auto found = std::lower_bound(voices_.begin(), voices_.end(), voice, kById);
    return found != voices_.end() && found->id == voice ? found : voices_.end();
}

VoiceId SilentMixer::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    // Skips 0 when the counter wraps, because 0 is kNoVoice.
    if (++next_ == kNoVoice) ++next_;
    const Voice voice{next_, clip.Length(), pitch, loop, volume};
    const auto at = std::lower_bound(voices_.begin(), voices_.end(), next_, kById);
    // Only after a wrap can the id still be in use; that voice is then replaced.
    if (at != voices_.end() && at->id == next_)
        *at = voice;
    else
        voices_.insert(at, voice);
    return next_;
}

void SilentMixer::SetVoiceVolume(VoiceId voice, float volume) {
    const auto found = Find(voice);
    if (found != voices_.end()) found->volume = volume;
}

void SilentMixer::Stop(VoiceId voice) {
    const auto found = Find(voice);
    if (found != voices_.end()) voices_.erase(found);
}

bool SilentMixer::IsPlaying(VoiceId voice) const { return Find(voice) != voices_.end(); }

float SilentMixer::VoiceVolume(VoiceId voice) const {
    const auto found = Find(voice);
    return found != voices_.end() ? found->volume : 0.0f;
}

void SilentMixer::Advance(float seconds) {
    // NaN is refused too; added to played, it would keep a voice from ever ending.
    if (!(seconds >= 0.0f)) {
        Log::Warn("sound: the silent mixer cannot go back ", seconds, " seconds; time stands still");
        return;
    }
    // At pitch 2 a clip of 1 second ends after 0.5 seconds of game time.
    for (Voice& v : voices_) v.played += seconds * v.pitch;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.played >= v.length; });
}

}  // namespace engine
