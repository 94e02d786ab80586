#include "platform/core/tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/world.hpp"

namespace engine {

// Game time is a sum of frame times: a loop that ends within this slack of now has ended, so a one-second
// tween at 60 frames a second ends in its 60th frame.
constexpr double kTimeSlack = 1e-6;

float Evaluate(Ease ease, float t) {
    constexpr float kBack = 1.70158f;
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Default: return Evaluate(kDefaultEase, t);
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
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

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    onUpdate_ = std::move(action);
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    hasObjectLink_ = true;
    objectLink_ = Ref<Object>(const_cast<Object&>(object));
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> resource) {
    hasResourceLink_ = true;
    resourceLink_ = std::move(resource);
    return *this;
}

bool Tween::Linked() const {
    if (hasObjectLink_ && !objectLink_) return false;
    if (hasResourceLink_ && resourceLink_.expired()) return false;
    return true;
}

void Tween::ApplyAt(float t, bool forward) {
    Apply(Evaluate(ease_, forward ? t : 1 - t));
    if (onUpdate_) onUpdate_();
}

bool Tween::Advance(float dt) {
    elapsed_ += dt;
    while (elapsed_ >= duration_ - kTimeSlack) {
        ++loopsDone_;
        if (loops_ > 0 && loopsDone_ >= loops_) {
            ApplyAt(1, loopType_ == LoopType::Restart || loopsDone_ % 2 == 1);
            return true;
        }
        if (duration_ <= 0) {
            ApplyAt(1, true);
            return false;
        }
        elapsed_ = std::max(0.0, elapsed_ - duration_);
    }
    const bool forward = loopType_ == LoopType::Restart || loopsDone_ % 2 == 0;
    ApplyAt(static_cast<float>(elapsed_ / duration_), forward);
    return false;
}

void Tween::Finish() {
    const bool forward = loops_ < 0 || loopType_ == LoopType::Restart || loops_ % 2 == 1;
    ApplyAt(1, forward);
}

void TweenSystem::Advance(float dt) {
    // Actions may make or kill tweens: tweens made now wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.dead_ || tween.fresh_) continue;
        if (!tween.Linked()) {
            tween.dead_ = anyDead_ = true;
            continue;
        }
        if (tween.Advance(dt)) {
            tween.dead_ = anyDead_ = true;
            if (tween.onComplete_) tween.onComplete_();
        }
    }
    if (!anyDead_) return;
    anyDead_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->dead_; });
}

void TweenSystem::BeginFrame() {
    // Removal keeps the order, so the tweens made since the last frame began are still the last ones.
    const std::size_t made = std::min(madeThisFrame_, tweens_.size());
    for (std::size_t i = tweens_.size() - made; i < tweens_.size(); ++i) tweens_[i]->fresh_ = false;
    madeThisFrame_ = 0;
}

int TweenSystem::Kill(const void* target, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = *tweens_[i];
        if (tween.dead_ || (target && tween.target_ != target)) continue;
        tween.dead_ = anyDead_ = true;
        ++killed;
        if (complete && tween.Linked()) {
            tween.Finish();
            if (tween.onComplete_) tween.onComplete_();
        }
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) { return Kill(nullptr, complete); }

std::size_t TweenSystem::running() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead_; }));
}

bool TweenSystem::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->dead_ && t->target_ == target; });
}

TweenSystem& Tweens::system() { return World::Current().tweens(); }

}  // namespace engine
