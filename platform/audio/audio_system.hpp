// The world's mixer: silent, with no sound device, until a backend installs one that plays on a device. It advances
// once a frame.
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
