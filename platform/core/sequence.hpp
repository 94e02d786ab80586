// Timed sequences: steps run across frames with waits of game time between them.
// A sequence ends with the object of the component that started it, or with that component alone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {

struct SequenceStep {
    enum class Kind { Wait, Do, Loop } kind;
    float seconds = 0;
    std::function<void()> action;
    // Runs again after the returned wait (0: the next frame); moves on when it returns nothing.
    std::function<std::optional<float>()> loop;
};

inline SequenceStep Wait(float seconds) { return {SequenceStep::Kind::Wait, seconds, {}, {}}; }
inline SequenceStep Do(std::function<void()> action) { return {SequenceStep::Kind::Do, 0, std::move(action), {}}; }
inline SequenceStep Loop(std::function<std::optional<float>()> body) {
    return {SequenceStep::Kind::Loop, 0, {}, std::move(body)};
}

using SequenceId = std::uint64_t;

class SequenceRunner {
public:
    // Runs the steps up to the first wait at once, the rest at frame stage 5 once each wait is over.
    SequenceId Start(Component& owner, std::vector<SequenceStep> steps, double now);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    // Frame stage 5.
    void Resume(double now);
    std::size_t running() const { return sequences_.size(); }

private:
    struct Sequence {
        SequenceId id;
        Ref<GameObject> object;
        Ref<Component> owner;
        std::vector<SequenceStep> steps;
        std::size_t next = 0;
        double resumeAt = 0;
        bool stopped = false;
    };
    static void Run(Sequence& sequence, double now);

    std::vector<std::unique_ptr<Sequence>> sequences_;
    SequenceId nextId_ = 1;
};

// Starts a sequence on a component of the current world.
SequenceId StartSequence(Component& owner, std::vector<SequenceStep> steps);
void StopSequence(SequenceId id);

}  // namespace engine
