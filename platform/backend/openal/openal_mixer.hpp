// Plays voices through OpenAL: the desktop's sound device, and emscripten's Web Audio on the web.
#pragma once

#include <map>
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

    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    // Frees the sources of voices that have ended.
    void Advance(float seconds) override;

protected:
    VoiceId StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void ApplyMasterVolume(float volume) override;

private:
    OpenAlMixer(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    unsigned BufferFor(const AudioClip& clip);

    ALCdevice* device_;
    ALCcontext* context_;
    // Clips live in the sound table for the whole program, so a clip's address names its buffer.
    std::map<const AudioClip*, unsigned> buffers_;
    std::map<VoiceId, unsigned> voices_;  // voice → source
    VoiceId next_ = kNoVoice;
};

}  // namespace engine
