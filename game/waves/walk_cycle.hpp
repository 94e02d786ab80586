// The blend-shape pulse that minions, the boss and the queen share: the weight rises to its upper turning point,
// falls to 1 and rises again.
#pragma once

#include "platform/core/math.hpp"

// One frame of the pulse. The fall starts in the frame that reaches the top; the rise restarts the frame after
// the weight has fallen to 1 or less. Returns true in the frame in which the pulse turns back up.
inline bool StepWalkCycle(float& weight, bool& up, bool& down, float speed, float max, float deltaTime) {
    weight = engine::Clamp(weight, 0.0f, 100.0f);
    if (up) {
        weight += speed * deltaTime;
        if (weight >= max) {
            up = false;
            down = true;
        }
    }
    if (down) {
        weight -= speed * deltaTime;
        if (weight <= 1.0f) {
            up = true;
            down = false;
            return true;
        }
    }
    return false;
}
