// Tweens: one value animated over a duration with an easing, loops, and completion and update actions.
// A tween whose target object (or resource) is gone stops without a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.hpp"

namespace engine {

enum class Ease : std::uint8_t { Default, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine,
                                 OutSine, InOutSine, InBack, OutBack, InOutBack };
// The easing of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class TweenSystem;

class Tween {
public:
    virtual ~Tween() = default;
    // In kept storage: tweens are made all the time.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage, std::size_t size);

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
    bool active() const;
    float duration() const;

protected:
    explicit Tween(const void* target) : target_(target) {}

private:
    friend class TweenSystem;
    bool Linked() const;

    // What a frame reads lives in the system's slots; the object holds what is rarely touched.
    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;  ///< this tween's slot in its system
    bool hasObjectLink_ = false;
    bool hasResourceLink_ = false;
    const void* target_;
    std::function<void()> onUpdate_;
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
    ValueTween(const void* target, T start, T end, Setter set)
        : Tween(target), start_(start), end_(end), set_(std::move(set)) {}

private:
    friend class TweenSystem;
    // 0 = start value, 1 = end value; may overshoot
    static void Apply(Tween& tween, float eased) {
        auto& self = static_cast<ValueTween&>(tween);
        self.set_(detail::Mix(self.start_, self.end_, eased));
    }
    T start_, end_;
    Setter set_;
};

class TweenSystem {
public:
    // A tween of a value from start to end; target names it for Kill and Complete.
    template <class T, class Setter>
    Tween& To(const void* target, T start, T end, float duration, Setter set) {
        using Value = ValueTween<T, Setter>;
        return Add(std::make_unique<Value>(target, start, end, std::move(set)), duration, &Value::Apply);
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
    friend class Tween;
    using ApplyFunction = void (*)(Tween&, float eased);
    enum Flag : std::uint8_t { kDead = 1, kFresh = 2, kLinked = 4, kUpdates = 8, kYoyo = 16 };

    // What every frame reads, one small record a tween, walked in order; the tween object is touched to
    // apply its value and, when it has them, to check its links and run its actions.
    struct Slot {
        double elapsed = 0;  ///< seconds into the current loop
        float duration = 0;
        int loops = 1;
        int loopsDone = 0;
        Ease ease = Ease::Default;
        std::uint8_t flags = kFresh;  // made during this frame: first advanced in the next
        ApplyFunction apply = nullptr;
        std::unique_ptr<Tween> tween;
    };

    Tween& Add(std::unique_ptr<Tween> tween, float duration, ApplyFunction apply);
    // Advances by dt; returns true once the last loop is done.
    static bool Advance(Slot& slot, float dt);
    static void ApplyAt(Slot& slot, float t, bool forward);
    static void Finish(Slot& slot);

    std::vector<Slot> slots_;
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
