#include "platform/physics/distance.hpp"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The squared distance from a point in the box's own frame to the box [-h, h].
float LocalPointBoxDistanceSquared(glm::vec3 local, glm::vec3 half) {
    const glm::vec3 outside = glm::max(glm::abs(local) - half, glm::vec3(0));
    return glm::dot(outside, outside);
}

}  // namespace


float SegmentSegmentDistanceSquared(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1) {
    const glm::vec3 da = a1 - a0;
    const glm::vec3 db = b1 - b0;
    const glm::vec3 r = a0 - b0;
    const float aa = glm::dot(da, da);
    const float bb = glm::dot(db, db);
    const float rb = glm::dot(db, r);
    if (aa <= 0 && bb <= 0) return glm::dot(r, r);
    float s = 0;
    float t = 0;
    if (aa <= 0) {
        t = std::clamp(rb / bb, 0.0f, 1.0f);
    } else {
        const float ra = glm::dot(da, r);
        if (bb <= 0) {
            s = std::clamp(-ra / aa, 0.0f, 1.0f);
        } else {
            const float ab = glm::dot(da, db);
            const float denominator = aa * bb - ab * ab;
            // Parallel segments: any s works once t is clamped and s refitted below.
            s = denominator > 1e-12f * aa * bb ? std::clamp((ab * rb - ra * bb) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (ab * s + rb) / bb;
            if (t < 0) {
                t = 0;
                s = std::clamp(-ra / aa, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((ab - ra) / aa, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 gap = (a0 + da * s) - (b0 + db * t);
    return glm::dot(gap, gap);
}

float PointBoxDistanceSquared(glm::vec3 point, const Box& box) {
    return LocalPointBoxDistanceSquared(glm::inverse(box.rotation) * (point - box.center), box.halfExtents);
}

// The squared distance from the point at t along the segment to the box is convex and, between the
// parameters where the point crosses a face plane, a plain quadratic: minimise each piece exactly.
float SegmentBoxDistanceSquared(glm::vec3 a, glm::vec3 b, const Box& box) {
    const glm::quat toLocal = glm::inverse(box.rotation);
    const glm::vec3 p = toLocal * (a - box.center);
    const glm::vec3 d = toLocal * (b - a);
    const glm::vec3 h = box.halfExtents;

    std::array<float, 8> cuts{0.0f, 1.0f};
    std::size_t count = 2;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0) continue;
        for (const float plane : {-h[axis], h[axis]}) {
            const float t = (plane - p[axis]) / d[axis];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(count));

    float best = LocalPointBoxDistanceSquared(p, h);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const float t0 = cuts[i];
        const float t1 = cuts[i + 1];
        const glm::vec3 middle = p + d * (0.5f * (t0 + t1));
        // On this piece every axis stays below, inside or above its slab; sum the outside terms.
        float quadratic = 0;
        float linear = 0;
        for (int axis = 0; axis < 3; ++axis) {
            float face = 0;
            if (middle[axis] > h[axis])
                face = h[axis];
            else if (middle[axis] < -h[axis])
                face = -h[axis];
            else
                continue;
            quadratic += d[axis] * d[axis];
            linear += 2 * d[axis] * (p[axis] - face);
        }
        const float t = quadratic > 0 ? std::clamp(-linear / (2 * quadratic), t0, t1) : t0;
        best = std::min(best, LocalPointBoxDistanceSquared(p + d * t, h));
        best = std::min(best, LocalPointBoxDistanceSquared(p + d * t1, h));
    }
    return best;
}

}  // namespace engine
