/*
 * Builds tweens that read their start value from the Transform when they are made and write each
 * step back through its setters. Every function goes through Make, which registers the tween under
 * the Transform's address and links it to the GameObject. Tweens::Kill with that address therefore
 * stops all the kinds made here at once.
 */
#include "platform/core/transform_tweens.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace engine {
namespace {

int Index(Axis axis) { return static_cast<int>(axis); }

// The setters capture the transform by reference. The link is what makes that hold: the system
// checks it before it applies a value, so the setter is not called once the object is gone. The
// system owns the returned tween and destroys it after it ends, so use the reference for set-up
// and do not keep it.
template <class T, class Setter>
Tween& Make(Transform& transform, T start, T end, float duration, Setter set) {
    return Tweens::system().To(&transform, start, end, duration, std::move(set)).SetLink(transform.gameObject());
}

}  // namespace

// Start and end are world positions, so the path stays put in the world even while a parent moves.
Tween& TweenPosition(Transform& transform, glm::vec3 end, float duration) {
    return Make(transform, transform.position(), end, duration, [&transform](glm::vec3 v) { transform.SetPosition(v); });
}

Tween& TweenPosition(Transform& transform, Axis axis, float end, float duration) {
    const int i = Index(axis);
    // Reads the position afresh at each step and replaces one axis, so tweens of x and y can run
    // together without undoing each other.
    return Make(transform, transform.position()[i], end, duration, [&transform, i](float v) {
        glm::vec3 p = transform.position();
        p[i] = v;
        transform.SetPosition(p);
    });
}

Tween& TweenLocalPosition(Transform& transform, glm::vec3 end, float duration) {
    return Make(transform, transform.localPosition(), end, duration,
                [&transform](glm::vec3 v) { transform.SetLocalPosition(v); });
}

Tween& TweenLocalPosition(Transform& transform, Axis axis, float end, float duration) {
    const int i = Index(axis);
    return Make(transform, transform.localPosition()[i], end, duration, [&transform, i](float v) {
        glm::vec3 p = transform.localPosition();
        p[i] = v;
        transform.SetLocalPosition(p);
    });
}

Tween& TweenScale(Transform& transform, glm::vec3 end, float duration) {
    return Make(transform, transform.localScale(), end, duration,
                [&transform](glm::vec3 v) { transform.SetLocalScale(v); });
}

// Each axis starts from its own scale: from (1, 2, 1) to 3, all arrive together but at different
// speeds.
Tween& TweenScale(Transform& transform, float uniformEnd, float duration) {
    return TweenScale(transform, glm::vec3(uniformEnd), duration);
}

Tween& TweenRotation(Transform& transform, glm::vec3 endEuler, float duration, RotateMode mode) {
    // The angles are mixed as plain numbers: from 0 to 720, the halfway value is 360, a full turn
    // already made.
    if (mode == RotateMode::Beyond360)
        return Make(transform, transform.eulerAngles(), endEuler, duration,
                    [&transform](glm::vec3 e) { transform.SetRotation(Euler(e)); });
    // Mixing quaternions takes the shorter arc: from 0 to 270 degrees turns 90 backwards, and an
    // end of 720 is the same rotation as 0.
    return Make(transform, transform.rotation(), Euler(endEuler), duration,
                [&transform](glm::quat q) { transform.SetRotation(q); });
}

Tween& TweenLocalRotation(Transform& transform, glm::vec3 endEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::Beyond360)
        return Make(transform, transform.localEulerAngles(), endEuler, duration,
                    [&transform](glm::vec3 e) { transform.SetLocalRotation(Euler(e)); });
    return Make(transform, transform.localRotation(), Euler(endEuler), duration,
                [&transform](glm::quat q) { transform.SetLocalRotation(q); });
}

}  // namespace engine
