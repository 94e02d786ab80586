// Plays one clip with its own volume, pitch and loop flag through the world's mixer.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/core/component.hpp"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float pitch = 1;
    bool loop = false;
    // Starts on the source's first frame, so that values set right after it was added count.
    bool playOnAwake = false;

    void Start() override;
    void OnDestroy() override;

    float volume() const { return volume_; }
    // 0-1; a playing voice follows at once.
    void SetVolume(float volume);
    void Play();
    void Stop();
    bool isPlaying() const;

private:
    float volume_ = 1;
    VoiceId voice_ = kNoVoice;
};

}  // namespace engine
