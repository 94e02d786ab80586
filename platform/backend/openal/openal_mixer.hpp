// Plays the mixer's voices through OpenAL: the desktop's sound device, and emscripten's Web Audio on the web. Each
// voice is a source at the voice's gain and pitch, which the device adds up as Mixer::Render does.
#pragma once

#include <map>
#include <utility>
#include <memory>
#include <vector>

#include <AL/alc.h>

#include "platform/audio/mixer.hpp"

namespace engine {

class OpenAlMixer : public Mixer {
public:
    // The sound device's mixer, or nullptr (said once in the log) when there is no device:
    // the game then runs silent.
    static std::unique_ptr<OpenAlMixer> Open();
    ~OpenAlMixer() override;

protected:
    bool DeviceStart(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void DeviceStop(VoiceId voice) override;
    void DeviceVolume(VoiceId voice, float volume) override;
    void DeviceMasterVolume(float volume) override;
    // Frees the sources of voices that the device has played to their end.
    void DeviceAdvance(float seconds) override;

private:
    OpenAlMixer(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        sources_.reserve(kVoiceRoom);
    }
    unsigned BufferFor(const AudioClip& clip);

    ALCdevice* device_;
    ALCcontext* context_;
    // Clips live in the sound table for the whole program, so a clip's address names its buffer.
    std::map<const AudioClip*, unsigned> buffers_;
    // Voice and source, in the order the voices started, while the device plays them.
    std::vector<std::pair<VoiceId, unsigned>> sources_;
    std::vector<std::pair<VoiceId, unsigned>>::iterator Source(VoiceId voice);
};

}  // namespace engine
