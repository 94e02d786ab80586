// Tweens: one value animated over a duration with an easing, loops, and completion and update actions.
// A tween whose target object (or resource) is gone stops without a word.
#pragma once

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

// What a tween rarely touches: its actions and the resource it is linked to. It sits behind the tween's
// value so that the frame's walk reads one small block a tween.
struct TweenExtras {
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::weak_ptr<const void> resourceLink;
};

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

    const void* target() const;
    bool active() const;
    float duration() const;

protected:
    Tween() = default;

private:
    friend class TweenSystem;
    virtual TweenExtras& extras() = 0;

    // What a frame reads lives in the system's slots; the object holds the value and what is rarely touched.
    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;  ///< this tween's slot in its system
};

namespace detail {
template <class T> T Mix(const T& a, const T& b, float t) { return a + (b - a) * t; }
inline glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
}  // namespace detail

template <class T, class Setter>
class ValueTween final : public Tween {
public:
    ValueTween(T start, T end, Setter set) : start_(start), end_(end), set_(std::move(set)) {}

private:
    friend class TweenSystem;
    TweenExtras& extras() override { return extras_; }
    // 0 = start value, 1 = end value; may overshoot
    static void Apply(Tween& tween, float eased) {
        auto& self = static_cast<ValueTween&>(tween);
        self.set_(detail::Mix(self.start_, self.end_, eased));
    }
    T start_, end_;
    Setter set_;
    TweenExtras extras_;
};

class TweenSystem {
public:
    // A tween of a value from start to end; target names it for Kill and Complete.
    template <class T, class Setter>
    Tween& To(const void* target, T start, T end, float duration, Setter set) {
        using Value = ValueTween<T, Setter>;
        return Add(std::make_unique<Value>(start, end, std::move(set)), target, duration, &Value::Apply);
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
    enum Flag : std::uint8_t { kDead = 1, kFresh = 2, kLinked = 4, kUpdates = 8, kYoyo = 16, kResourceLink = 32 };

    // What every frame reads, one small record a tween, walked in order: the linked object is checked here
    // by its registry handle, and the tween object is touched only to apply its value and, when it has
    // them, to run its actions or check its resource.
    struct Slot {
        double elapsed = 0;  ///< seconds into the current loop
        float duration = 0;
        int loops = 1;
        int loopsDone = 0;
        Ease ease = Ease::Default;
        std::uint8_t flags = kFresh;  // made during this frame: first advanced in the next
        std::uint32_t linkSlot = 0;  ///< the linked object's registry slot and generation (kLinked)
        std::uint32_t linkGeneration = 0;
        ApplyFunction apply = nullptr;
        const void* target = nullptr;
        std::unique_ptr<Tween> tween;
    };

    Tween& Add(std::unique_ptr<Tween> tween, const void* target, float duration, ApplyFunction apply);
    static bool Linked(const Slot& slot);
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
