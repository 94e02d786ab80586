/*
 * Scales the muzzle hexagon in a straight line from size down to zero over life seconds.
 */
#include "content/muzzle_flash.hpp"

#include <algorithm>

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

namespace content {

void MuzzleFlash::Update() {
    age_ += engine::Time::deltaTime();
    // A life of zero or less gives zero scale at once, without a division.
    const float left = life > 0 ? std::max(0.0f, 1 - age_ / life) : 0.0f;
    if (hexagon) hexagon->transform().SetLocalScale(glm::vec3(size * left));
}

}  // namespace content
