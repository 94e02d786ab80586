// Maths helpers in the game's conventions: left-handed, y up, z forward, x right; angles in degrees;
// Euler angles are applied z, then x, then y (yaw about y last).
#pragma once

#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {

// A float's bits, to tell apart values that compare equal (0 and -0) and to compare the not-a-numbers too.
inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline constexpr glm::vec3 kUp{0, 1, 0};
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kForward{0, 0, 1};

glm::quat Euler(glm::vec3 degrees);
glm::quat Euler(float x, float y, float z);
// Euler angles of a rotation, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& rotation);
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// The rotation that turns +z toward forward, with up as near to the given up as it can be.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
float MoveTowards(float current, float target, float maxDelta);
// Climbs from 0 to length and back to 0 as t grows.
float PingPong(float t, float length);
float Repeat(float t, float length);
// a + b, held at the ends of int's range instead of wrapping round.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

inline float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
