#include "platform/physics/shape_raycast.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/physics/distance.hpp"

namespace engine {
namespace {

// Entry into a sphere that the origin lies outside of or on.
std::optional<float> SphereEntry(glm::vec3 center, float radius, const Ray& ray) {
    const glm::vec3 m = ray.origin - center;
    const float b = glm::dot(m, ray.direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c >= 0 && b > 0) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

// Entry through the side of the cylinder around the segment, between its end planes.
std::optional<float> CylinderSideEntry(const Capsule& capsule, const Ray& ray) {
    const glm::vec3 axis = capsule.b - capsule.a;
    const float length = glm::length(axis);
    if (length <= 0) return std::nullopt;
    const glm::vec3 n = axis / length;
    const glm::vec3 m = ray.origin - capsule.a;
    const float mAlong = glm::dot(m, n);
    const float dAlong = glm::dot(ray.direction, n);
    const glm::vec3 mAcross = m - n * mAlong;
    const glm::vec3 dAcross = ray.direction - n * dAlong;
    const float a = glm::dot(dAcross, dAcross);
    const float b = glm::dot(mAcross, dAcross);
    const float c = glm::dot(mAcross, mAcross) - capsule.radius * capsule.radius;
    // Parallel to the axis, or already within the infinite cylinder: only a cap can be entered.
    if (a <= 0 || c < 0) return std::nullopt;
    const float discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0) return std::nullopt;
    const float along = mAlong + t * dAlong;
    if (along < 0 || along > length) return std::nullopt;
    return t;
}

std::optional<float> Within(std::optional<float> t, float maxDistance) {
    return t && *t <= maxDistance ? t : std::nullopt;
}

}  // namespace

std::optional<float> Raycast(const Sphere& sphere, const Ray& ray, float maxDistance) {
    const glm::vec3 m = ray.origin - sphere.center;
    if (glm::dot(m, m) < sphere.radius * sphere.radius) return std::nullopt;
    return Within(SphereEntry(sphere.center, sphere.radius, ray), maxDistance);
}

std::optional<float> Raycast(const Box& box, const Ray& ray, float maxDistance) {
    const glm::quat toLocal = glm::inverse(box.rotation);
    const glm::vec3 o = toLocal * (ray.origin - box.center);
    const glm::vec3 d = toLocal * ray.direction;
    const glm::vec3 h = box.halfExtents;
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0) {
            if (std::abs(o[axis]) > h[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-h[axis] - o[axis]) / d[axis];
        float t1 = (h[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
    }
    // near < 0 means the origin is inside (or the box is behind it).
    if (near > far || near < 0) return std::nullopt;
    return Within(near, maxDistance);
}

std::optional<float> Raycast(const Capsule& capsule, const Ray& ray, float maxDistance) {
    if (PointSegmentDistanceSquared(ray.origin, capsule.a, capsule.b) < capsule.radius * capsule.radius)
        return std::nullopt;
    // Outside the capsule, the first point inside it is the first point inside one of its parts.
    std::optional<float> best;
    for (const std::optional<float> t : {SphereEntry(capsule.a, capsule.radius, ray),
                                         SphereEntry(capsule.b, capsule.radius, ray), CylinderSideEntry(capsule, ray)})
        if (t && (!best || *t < *best)) best = t;
    return Within(best, maxDistance);
}

std::optional<float> Raycast(const Shape& shape, const Ray& ray, float maxDistance) {
    return std::visit([&](const auto& s) { return Raycast(s, ray, maxDistance); }, shape);
}

}  // namespace engine
