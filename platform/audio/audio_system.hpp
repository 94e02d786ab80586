// The world's mixer: silent until a backend installs one with a sound device. It advances once a frame.
#pragma once

#include <memory>

#include "platform/audio/mixer.hpp"
#include "platform/core/world.hpp"

namespace engine {

class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(World& world);

    Mixer& mixer() { return *mixer_; }
    void SetMixer(std::unique_ptr<Mixer> mixer);

    void OnAudio() override;

private:
    World& world_;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine
