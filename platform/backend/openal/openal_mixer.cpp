/*
 * Maps voices to OpenAL sources and clips to OpenAL buffers. Open makes the device and context and
 * hands both to the mixer, whose destructor releases them. StartVoice gives a voice its own
 * source, playing a buffer that BufferFor converts once per clip and keeps until the mixer goes.
 * Sources are freed by Stop, or by Advance once they have ended, so Advance must be called
 * regularly or finished voices go on holding them. A call for a voice already freed finds nothing
 * in voices_ and has no effect.
 */
#include "platform/backend/openal/openal_mixer.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/log.hpp"

namespace engine {

std::unique_ptr<OpenAlMixer> OpenAlMixer::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("no audio device: the game runs silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context can exist and still fail to become current, so it is destroyed here before its
    // device is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Info("the audio device gave no context: the game runs silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlMixer>(new OpenAlMixer(device, context));
}

OpenAlMixer::~OpenAlMixer() {
    // Sources go first because OpenAL refuses to delete a buffer that a source still uses; the
    // context is released before it is destroyed, and the device closes last.
    for (const auto& [voice, source] : voices_) alDeleteSources(1, &source);
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned OpenAlMixer::BufferFor(const AudioClip& clip) {
    if (const auto found = buffers_.find(&clip); found != buffers_.end()) return found->second;
    std::vector<std::int16_t> pcm(clip.samples.size());
    // Clamping comes before the cast, which is undefined for values outside 16 bits: 1.5 is stored
    // as 32767, and -0.5 as -16383.
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f); });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    buffers_[&clip] = buffer;
    return buffer;
}

VoiceId OpenAlMixer::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("no free audio source for ", clip.name);
        return kNoVoice;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcef(source, AL_GAIN, volume);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    // Counting up before use keeps the first id different from kNoVoice, where next_ starts.
    voices_[++next_] = source;
    return next_;
}

void OpenAlMixer::SetVoiceVolume(VoiceId voice, float volume) {
    if (const auto found = voices_.find(voice); found != voices_.end()) alSourcef(found->second, AL_GAIN, volume);
}

void OpenAlMixer::ApplyMasterVolume(float volume) { alListenerf(AL_GAIN, volume); }

void OpenAlMixer::Stop(VoiceId voice) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    alSourceStop(found->second);
    alDeleteSources(1, &found->second);
    voices_.erase(found);
}

bool OpenAlMixer::IsPlaying(VoiceId voice) const {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(found->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlMixer::Advance(float) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        // A looping source does not reach this state by itself, so it stays until Stop.
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
