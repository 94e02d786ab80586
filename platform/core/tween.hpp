// Tweens: one value animated over a duration with an easing, loops, and completion and update actions.
// A tween whose target object (or resource) is gone stops without a word.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.hpp"

namespace engine {

enum class Ease { Default, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine,
                  InOutSine, InBack, OutBack, InOutBack };
// The easing of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    // loops: how many times the tween runs in all; -1 runs for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);
    // The tween stops when this object is gone.
    Tween& SetLink(const Object& object);
    // The tween stops when this resource is gone.
    Tween& SetLink(std::weak_ptr<const void> resource);

    const void* target() const { return target_; }
    bool active() const { return !dead_; }
    float duration() const { return duration_; }

protected:
    Tween(const void* target, float duration) : duration_(duration), target_(target) {}
    virtual void Apply(float eased) = 0;  // 0 = start value, 1 = end value; may overshoot

private:
    friend class TweenSystem;
    bool Linked() const;
    // Advances by dt; returns true once the last loop is done.
    bool Advance(float dt);
    void ApplyAt(float t, bool forward);
    void Finish();

    // What every frame reads comes first, close together.
    double elapsed_ = 0;  ///< seconds into the current loop
    float duration_;
    int loops_ = 1;
    int loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Default;
    bool dead_ = false;
    bool fresh_ = true;  // made during this frame: first advanced in the next
    bool hasObjectLink_ = false;
    bool hasResourceLink_ = false;
    std::function<void()> onUpdate_;
    const void* target_;
    std::function<void()> onComplete_;
    Ref<Object> objectLink_;
    std::weak_ptr<const void> resourceLink_;
};

namespace detail {
template <class T> T Mix(const T& a, const T& b, float t) { return a + (b - a) * t; }
inline glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
}  // namespace detail

template <class T, class Setter>
class ValueTween final : public Tween {
public:
    ValueTween(const void* target, T start, T end, float duration, Setter set)
        : Tween(target, duration), start_(start), end_(end), set_(std::move(set)) {}

private:
    void Apply(float eased) override { set_(detail::Mix(start_, end_, eased)); }
    T start_, end_;
    Setter set_;
};

class TweenSystem {
public:
    // A tween of a value from start to end; target names it for Kill and Complete.
    template <class T, class Setter>
    Tween& To(const void* target, T start, T end, float duration, Setter set) {
        tweens_.push_back(std::make_unique<ValueTween<T, Setter>>(target, start, end, duration, std::move(set)));
        ++madeThisFrame_;
        return *tweens_.back();
    }

    // At the start of every frame: the tweens made before it advance from this frame on.
    void BeginFrame();
    // Frame stage 6.
    void Advance(float dt);
    // Stops the tweens of a target where they are, or (complete) sets them to their end and runs their
    // completion actions. Returns how many were stopped.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const void* target) { return Kill(target, true); }
    std::size_t running() const;
    bool IsTweening(const void* target) const;

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::size_t madeThisFrame_ = 0;  // tweens made since the frame began: the last ones in the list
    bool anyDead_ = false;  // some tween is waiting to be removed
};

// The current world's tweens, as game code reaches them.
class Tweens {
public:
    static TweenSystem& system();
    static int Kill(const void* target, bool complete = false) { return system().Kill(target, complete); }
    static int KillAll(bool complete = false) { return system().KillAll(complete); }
    static int Complete(const void* target) { return system().Complete(target); }
    static Tween& Float(const void* target, float start, float end, float duration, std::function<void(float)> set) {
        return system().To(target, start, end, duration, std::move(set));
    }
};

}  // namespace engine
