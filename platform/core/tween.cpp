/*
 * Runs the tweens of a world from one array of slots, while each Tween object on the heap holds
 * its value and actions and finds its slot by index. BeginFrame makes the tweens added since the
 * last frame ready, then Advance moves them on, applies their eased values and runs their actions.
 * Ending or killing a tween only marks its slot dead; the end of Advance removes it. Setters and
 * actions may add or kill tweens midway, so indices must hold during the walk, while slot
 * references may not outlive such a call.
 */
#include "platform/core/tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace engine {

namespace {

// Inlined into the frame's walk: the common eases cost a few multiplies.
inline float EaseAt(Ease ease, float t) {
    constexpr float kBack = 1.70158f;
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        // Recurses once, as kDefaultEase is OutQuad; setting that constant to Default would make
        // this endless.
        case Ease::Default: return EaseAt(kDefaultEase, t);
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: {
            // The halves meet at 0.5: there 4 * 0.125 = 0.5, and u = 1 gives 1 - 1 / 2. At t =
            // 0.75, u = 0.5 gives 0.9375.
            const float u = 2 - 2 * t;
            return t < 0.5f ? 4 * t * t * t : 1 - u * u * u / 2;
        }
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        // Goes past the end and comes back: at t = 0.5 the result is about 1.088. Setters
        // therefore get values outside start to end, and InBack likewise dips below 0.
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) { return EaseAt(ease, t); }

const void* Tween::target() const { return system_->slots_[index_].target; }

// Also true for a tween still waiting for its first frame. A dead tween can answer only until the
// next Advance removes it.
bool Tween::active() const { return !(system_->slots_[index_].flags & TweenSystem::kDead); }

float Tween::duration() const { return system_->slots_[index_].duration; }

Tween& Tween::SetEase(Ease ease) {
    system_->slots_[index_].ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenSystem::Slot& slot = system_->slots_[index_];
    // Zero counts as one run; any negative number is endless, since Advance tests for loops > 0.
    slot.loops = loops == 0 ? 1 : loops;
    if (type == LoopType::Yoyo)
        slot.flags |= TweenSystem::kYoyo;
    else
        slot.flags &= ~TweenSystem::kYoyo;
    return *this;
}

// Replaces an earlier action. It runs after the last loop or a completing Kill, not when the tween
// is merely stopped or loses its link.
Tween& Tween::OnComplete(std::function<void()> action) {
    extras().onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    std::function<void()>& onUpdate = extras().onUpdate;
    onUpdate = std::move(action);
    TweenSystem::Slot& slot = system_->slots_[index_];
    // The flag mirrors whether there is an action, so ApplyAt need not touch the extras to find
    // out and does not call an empty function, which would throw.
    if (onUpdate)
        slot.flags |= TweenSystem::kUpdates;
    else
        slot.flags &= ~TweenSystem::kUpdates;
    return *this;
}

// Keeps the registry handle and no pointer, so checking the link does not touch an object already
// gone. A second call replaces the first.
Tween& Tween::SetLink(const Object& object) {
    TweenSystem::Slot& slot = system_->slots_[index_];
    slot.linkSlot = object.slot();
    slot.linkGeneration = object.generation();
    slot.flags |= TweenSystem::kLinked;
    return *this;
}

// A weak pointer, so the tween does not keep the resource alive. With an object link set as well,
// losing either one stops the tween.
Tween& Tween::SetLink(std::weak_ptr<const void> resource) {
    extras().resourceLink = std::move(resource);
    system_->slots_[index_].flags |= TweenSystem::kResourceLink;
    return *this;
}

bool TweenSystem::Linked(const Slot& slot) {
    if ((slot.flags & kLinked) && !registry::Lookup(slot.linkSlot, slot.linkGeneration)) return false;
    if ((slot.flags & kResourceLink) && slot.tween->extras().resourceLink.expired()) return false;
    return true;
}

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween, const void* target, float duration, ApplyFunction apply) {
    tween->system_ = this;
    // The index must be taken before the slot is added. Adding may move every slot, which leaves
    // Slot references held by callers dangling; the Tween itself stays where it is.
    tween->index_ = static_cast<std::uint32_t>(slots_.size());
    Slot& slot = slots_.emplace_back();
    slot.duration = duration;
    slot.apply = apply;
    slot.target = target;
    slot.tween = std::move(tween);
    ++madeThisFrame_;
    return *slot.tween;
}

inline void TweenSystem::ApplyAt(Slot& slot, float t, bool forward) {
    // The setter may make tweens and so move the slots: nothing is read from the slot after it.
    Tween& tween = *slot.tween;
    const bool updates = slot.flags & kUpdates;
    slot.apply(tween, EaseAt(slot.ease, forward ? t : 1 - t));
    if (updates) tween.extras().onUpdate();
}

// One long frame can finish several loops but applies one value: with duration 1, 3 loops and dt
// 2.5, two loops are counted off and the value is set at 0.5 of the third.
inline bool TweenSystem::Advance(Slot& slot, float dt) {
    const bool yoyo = slot.flags & kYoyo;
    slot.elapsed += dt;
    while (slot.elapsed >= slot.duration - kTimeTolerance) {
        ++slot.loopsDone;
        if (slot.loops > 0 && slot.loopsDone >= slot.loops) {
            // With Yoyo, odd loops run forward and even ones back, so 2 loops finish on the start
            // value and 3 on the end value.
            ApplyAt(slot, 1, !yoyo || slot.loopsDone % 2 == 1);
            return true;
        }
        // Without length, elapsed would not shrink and an endless tween would hang here. One loop
        // is counted per frame instead, so 3 loops take three frames.
        if (slot.duration <= 0) {
            ApplyAt(slot, 1, true);
            return false;
        }
        // The tolerance can end a loop slightly early, which would leave elapsed just below zero.
        slot.elapsed = std::max(0.0, slot.elapsed - slot.duration);
    }
    ApplyAt(slot, static_cast<float>(slot.elapsed / slot.duration), !yoyo || slot.loopsDone % 2 == 0);
    return false;
}

// Must pick the same final value as Advance does after the last loop; an endless tween, having
// none, goes to its end value.
void TweenSystem::Finish(Slot& slot) {
    const bool forward = slot.loops < 0 || !(slot.flags & kYoyo) || slot.loops % 2 == 1;
    ApplyAt(slot, 1, forward);
}

void TweenSystem::Advance(float dt) {
    // Actions may make or kill tweens: tweens made now wait for the next frame, and the slots may move, so
    // each is found by its index again after an action ran.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = slots_[i];
        if (slot.flags & (kDead | kFresh)) continue;
        // Checked before the value is applied, since the setter may write into what is gone. The
        // tween ends without its completion action.
        if ((slot.flags & (kLinked | kResourceLink)) && !Linked(slot)) {
            slot.flags |= kDead;
            anyDead_ = true;
            continue;
        }
        if (Advance(slot, dt)) {
            Slot& done = slots_[i];
            // Marked before the action runs, so a Kill from inside it passes this tween over and
            // does not complete it twice.
            done.flags |= kDead;
            anyDead_ = true;
            if (auto& onComplete = done.tween->extras().onComplete) onComplete();
        }
    }
    if (!anyDead_) return;
    anyDead_ = false;
    // Closes the gaps in order: with the middle one of three slots dead, the third moves to slot 1
    // and its tween's index_ follows. Without that update the Tween's methods would reach the
    // wrong slot.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].flags & kDead) continue;
        if (kept != i) {
            slots_[kept] = std::move(slots_[i]);
            slots_[kept].tween->index_ = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(kept), slots_.end());
}

void TweenSystem::BeginFrame() {
    // Removal keeps the order, so the tweens made since the last frame began are still the last ones.
    const std::size_t made = std::min(madeThisFrame_, slots_.size());
    // Some of the counted tweens may have been removed already; capping the count at the list's
    // size keeps this subtraction from wrapping round.
    for (std::size_t i = slots_.size() - made; i < slots_.size(); ++i) slots_[i].flags &= ~kFresh;
    madeThisFrame_ = 0;
}

// A null target matches every tween. Slots are only marked here, since Kill may be called from
// inside Advance's walk, which needs its indices to hold. The size is read anew each round, so a
// matching tween made by a completion action is killed as well.
int TweenSystem::Kill(const void* target, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if ((slot.flags & kDead) || (target && slot.target != target)) continue;
        slot.flags |= kDead;
        anyDead_ = true;
        ++killed;
        // A tween whose link is gone is still stopped and counted, but neither its setter nor its
        // action runs.
        if (complete && Linked(slot)) {
            Finish(slot);
            // Looked up by index again, as the setter in Finish may have moved the slots.
            if (auto& onComplete = slots_[i].tween->extras().onComplete) onComplete();
        }
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) { return Kill(nullptr, complete); }

std::size_t TweenSystem::running() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !(s.flags & kDead); }));
}

// Unlike in Kill, null is no wildcard here: it matches only tweens made with a null target.
bool TweenSystem::IsTweening(const void* target) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& s) { return !(s.flags & kDead) && s.target == target; });
}

TweenSystem& Tweens::system() { return World::Current().tweens(); }

}  // namespace engine
