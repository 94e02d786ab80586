// Tweens of a Transform's placement. Each names the Transform as its target and stops with its object.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/transform.hpp"
#include "platform/core/tween.hpp"

namespace engine {

enum class Axis { X, Y, Z };
// Fast turns the short way; Beyond360 animates the Euler angles themselves, so 720 spins twice.
enum class RotateMode { Fast, Beyond360 };

Tween& TweenPosition(Transform& transform, glm::vec3 end, float duration);
Tween& TweenPosition(Transform& transform, Axis axis, float end, float duration);
Tween& TweenLocalPosition(Transform& transform, glm::vec3 end, float duration);
Tween& TweenLocalPosition(Transform& transform, Axis axis, float end, float duration);
Tween& TweenScale(Transform& transform, glm::vec3 end, float duration);
Tween& TweenScale(Transform& transform, float uniformEnd, float duration);
Tween& TweenRotation(Transform& transform, glm::vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween& TweenLocalRotation(Transform& transform, glm::vec3 endEuler, float duration,
                          RotateMode mode = RotateMode::Fast);

}  // namespace engine
