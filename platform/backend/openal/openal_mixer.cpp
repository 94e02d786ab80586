/*
 * Keeps one OpenAL buffer per clip, made at its first start and shared by later ones, and one
 * source per playing voice. A source enters the list when it starts and leaves when it is stopped
 * or found finished, so a voice missing from the list is simply no longer playing.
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
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Info("the audio device gave no context: the game runs silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlMixer>(new OpenAlMixer(device, context));
}

OpenAlMixer::~OpenAlMixer() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source; both need the context, which is released last.
    for (const auto& [voice, source] : sources_) alDeleteSources(1, &source);
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned OpenAlMixer::BufferFor(const AudioClip& clip) {
    if (const auto found = buffers_.find(&clip); found != buffers_.end()) return found->second;
    std::vector<std::int16_t> pcm(clip.samples.size());
    // Clamping comes before the cast because an out-of-range float has no defined 16-bit value;
    // 0.5 becomes 16383 and -1 becomes -32767.
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f); });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so the local vector may go; the size is in bytes, two a sample.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    buffers_[&clip] = buffer;
    return buffer;
}

bool OpenAlMixer::DeviceStart(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("no free audio source for ", clip.name);
        return false;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcef(source, AL_GAIN, volume);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    sources_.emplace_back(voice, source);
    return true;
}

// Gives end() for a voice that has already finished, so callers check before using the result.
std::vector<std::pair<VoiceId, unsigned>>::iterator OpenAlMixer::Source(VoiceId voice) {
    return std::find_if(sources_.begin(), sources_.end(), [voice](const auto& s) { return s.first == voice; });
}

void OpenAlMixer::DeviceVolume(VoiceId voice, float volume) {
    if (const auto found = Source(voice); found != sources_.end()) alSourcef(found->second, AL_GAIN, volume);
}

void OpenAlMixer::DeviceMasterVolume(float volume) { alListenerf(AL_GAIN, volume); }

void OpenAlMixer::DeviceStop(VoiceId voice) {
    const auto found = Source(voice);
    if (found == sources_.end()) return;
    alSourceStop(found->second);
    alDeleteSources(1, &found->second);
    sources_.erase(found);
}

void OpenAlMixer::DeviceAdvance(float) {
    std::erase_if(sources_, [](const auto& s) {
        // Starting from stopped means a source whose state cannot be read is dropped too. A
        // looping source does not stop by itself and stays until DeviceStop.
        ALint state = AL_STOPPED;
        alGetSourcei(s.second, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) return false;
        alDeleteSources(1, &s.second);
        return true;
    });
}

}  // namespace engine
