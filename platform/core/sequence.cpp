/*
 * Runs lists of steps over many frames. Start runs a new sequence at once up to its first pause,
 * and Resume continues those whose time has come. Stopping only sets a mark; Resume alone removes
 * sequences, after its pass, so a step may stop its own or another sequence while it runs.
 */
#include "platform/core/sequence.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace engine {

SequenceId SequenceRunner::Start(Component& owner, std::vector<SequenceStep> steps, double now) {
    auto sequence = std::make_unique<Sequence>();
    sequence->id = nextId_++;
    sequence->object = Ref<GameObject>(owner.gameObject());
    sequence->owner = Ref<Component>(owner);
    sequence->steps = std::move(steps);
    sequence->resumeAt = now;
    // The vector holds pointers, so this reference stays good even when a step starts another
    // sequence and the vector grows.
    Sequence& started = *sequence;
    sequences_.push_back(std::move(sequence));
    Run(started, now);
    return started.id;
}

void SequenceRunner::Stop(SequenceId id) {
    for (auto& s : sequences_)
        if (s->id == id) s->stopped = true;
}

void SequenceRunner::StopAll(const Component& owner) {
    for (auto& s : sequences_)
        if (s->owner.get() == &owner) s->stopped = true;
}

void SequenceRunner::Run(Sequence& s, double now) {
    // Checked again before each step, since the step before may have stopped the sequence or
    // destroyed its object or owner.
    while (!s.stopped && s.next < s.steps.size() && s.object && s.owner && s.resumeAt <= now + kTimeTolerance) {
        SequenceStep& step = s.steps[s.next];
        switch (step.kind) {
            case SequenceStep::Kind::Wait:
                // Counted from now and not from the time the step was due, so a late frame delays
                // the steps after it.
                s.resumeAt = now + step.seconds;
                ++s.next;
                // A wait of 0 goes straight on to the next step in the same frame.
                if (step.seconds > 0) return;
                break;
            case SequenceStep::Kind::Do:
                ++s.next;
                step.action();
                break;
            case SequenceStep::Kind::Loop:
                if (const std::optional<float> wait = step.loop()) {
                    // A wait of 0 runs the body again in the next frame, never twice in one.
                    s.resumeAt = now + *wait;
                    // next stays on this step, so the body runs again on resuming.
                    return;
                } else {
                    ++s.next;
                }
                break;
        }
    }
}

void SequenceRunner::Resume(double now) {
    // Steps may start new sequences; those wait for their own waits and are not run twice here.
    const std::size_t count = sequences_.size();
    // Goes by index because a step that starts a sequence can reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Sequence& s = *sequences_[i];
        if (s.resumeAt <= now + kTimeTolerance) Run(s, now);
    }
    // A sequence that finished within Start also stays in the list, and in running(), until this
    // point.
    std::erase_if(sequences_,
                  [](const auto& s) { return s->stopped || !s->object || !s->owner || s->next >= s->steps.size(); });
}

SequenceId StartSequence(Component& owner, std::vector<SequenceStep> steps) {
    World& world = World::Current();
    return world.sequences().Start(owner, std::move(steps), world.clock().time);
}

void StopSequence(SequenceId id) { World::Current().sequences().Stop(id); }

}  // namespace engine
