/*
 * Keeps the voices sorted by id, so that each lookup is a binary search. Play repairs its values,
 * asks the device and records the voice only if the device accepts it; stops and volume changes go
 * to the record and then to the device. Advance moves the voices on and drops those that have run
 * out, while Render only reads them.
 */
#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.hpp"

namespace engine {
namespace {

float Volume(const char* what, const std::string& name, float volume) {
    // NaN fails this test and the one below, and so becomes 0.
    if (volume >= 0.0f && volume <= 1.0f) return volume;
    const float repaired = volume > 1.0f ? 1.0f : 0.0f;
    Log::Warn(what, name, ": volume ", volume, " is out of 0..1; using ", repaired);
    return repaired;
}

constexpr auto kById = [](const auto& voice, VoiceId id) { return voice.id < id; };

}  // namespace

std::vector<Mixer::Voice>::iterator Mixer::Find(VoiceId voice) {
    const auto found = std::lower_bound(voices_.begin(), voices_.end(), voice, kById);
    return found != voices_.end() && found->id == voice ? found : voices_.end();
}

std::vector<Mixer::Voice>::const_iterator Mixer::Find(VoiceId voice) const {
    const auto found = std::lower_bound(voices_.begin(), voices_.end(), voice, kById);
    return found != voices_.end() && found->id == voice ? found : voices_.end();
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) {
        Log::Warn("clip ", clip ? clip->name : std::string(), " has no samples to play");
        return kNoVoice;
    }
    // Written as a negation so that NaN is repaired too.
    if (!(pitch > 0.0f)) {
        Log::Warn("clip ", clip->name, ": pitch ", pitch, " must be above 0; playing at 1");
        pitch = 1.0f;
    }
    volume = Volume("clip ", clip->name, volume);
    // The counter may wrap round to kNoVoice, which must not name a voice, so that value is
    // skipped.
    if (++next_ == kNoVoice) ++next_;
    if (!DeviceStart(next_, *clip, volume, pitch, loop)) return kNoVoice;
    Voice voice{next_, std::move(clip), volume, pitch, loop};
    const auto at = std::lower_bound(voices_.begin(), voices_.end(), next_, kById);
    // After a wrap the id can still belong to a long-running voice; its record is replaced, which
    // keeps ids unique for Find.
    if (at != voices_.end() && at->id == next_)
        *at = std::move(voice);
    else
        voices_.insert(at, std::move(voice));
    return next_;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    volume = Volume("voice ", std::to_string(voice), volume);
    const auto found = Find(voice);
    if (found != voices_.end()) found->volume = volume;
    // The device is told even when no record of the voice is left.
    DeviceVolume(voice, volume);
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume_ = Volume("master", "", volume);
    DeviceMasterVolume(masterVolume_);
}

void Mixer::Stop(VoiceId voice) {
    const auto found = Find(voice);
    if (found != voices_.end()) voices_.erase(found);
    DeviceStop(voice);
}

bool Mixer::IsPlaying(VoiceId voice) const { return Find(voice) != voices_.end(); }

float Mixer::VoiceVolume(VoiceId voice) const {
    const auto found = Find(voice);
    return found != voices_.end() ? found->volume : 0.0f;
}

void Mixer::Advance(float seconds) {
    if (!(seconds >= 0.0f)) {
        Log::Warn("sound: the mixer cannot go back ", seconds, " seconds; time stands still");
        return;
    }
    DeviceAdvance(seconds);
    // Counts in clip seconds: half a second of game time at pitch 2 uses up one second of clip.
    for (Voice& v : voices_) v.played += seconds * v.pitch;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.played >= v.clip->Length(); });
}

void Mixer::Render(std::span<float> out, int sampleRate) const {
    if (sampleRate <= 0) return;
    for (const Voice& v : voices_) {
        const std::vector<float>& samples = v.clip->samples;
        const auto length = static_cast<double>(samples.size());
        // Clip samples per output sample, and where in the clip the first output sample falls.
        const double step = v.pitch * v.clip->sampleRate / sampleRate;
        // Half a second played at 22050 samples per second starts at sample 11025.
        double at = v.played * v.clip->sampleRate;
        const float gain = v.volume * masterVolume_;
        for (float& sample : out) {
            if (v.loop)
                at = std::fmod(at, length);
            else if (at >= length)
                break;
            // Between two samples of the clip the sound is read on the line that joins them.
            const auto i = static_cast<std::size_t>(at);
            const float between = static_cast<float>(at - static_cast<double>(i));
            // After the last sample a loop leads into its first one, a single play into silence.
            const float next = i + 1 < samples.size() ? samples[i + 1] : (v.loop ? samples[0] : 0.0f);
            // A quarter of the way from 0.2 to 0.6 reads 0.3.
            sample += gain * (samples[i] + (next - samples[i]) * between);
            at += step;
        }
    }
}

}  // namespace engine
