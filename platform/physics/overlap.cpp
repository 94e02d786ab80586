/*
 * Reduces each pair to inequalities that count equality as overlap, so touching shapes pass. A
 * sphere or capsule is a point or segment widened by its radius, so squared distances are compared
 * with squared radii and no root is taken. Two boxes are projected on up to fifteen axes instead,
 * and the first that shows a gap ends the test.
 */
#include "platform/physics/overlap.hpp"

#include <cmath>

#include "platform/physics/distance.hpp"

namespace engine {
namespace {

float Square(float x) { return x * x; }

}  // namespace

bool Overlaps(const Sphere& sphere, const Box& box) {
    return PointBoxDistanceSquared(sphere.center, box) <= Square(sphere.radius);
}

// Separating axes: the three face normals of each box and the nine cross products of their edges.
bool Overlaps(const Box& a, const Box& b) {
    // Keeps near-parallel edge pairs, whose cross product is almost zero, from separating by rounding.
    constexpr float kParallel = 1e-6f;
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    const glm::vec3 ea = a.halfExtents;
    const glm::vec3 eb = b.halfExtents;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axesA[i], axesB[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
    // The offset in a's axes: with r, it lets the tests below work without world coordinates.
    const glm::vec3 offset = b.center - a.center;
    const glm::vec3 t{glm::dot(offset, axesA[0]), glm::dot(offset, axesA[1]), glm::dot(offset, axesA[2])};

    for (int i = 0; i < 3; ++i) {
        const float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
        if (std::abs(t.x * r[0][j] + t.y * r[1][j] + t.z * r[2][j]) > ra + eb[j]) return false;
    }
    // The axis is a's edge i crossed with b's edge j, left unnormalised since both sides scale
    // alike. Neither edge reaches along it, so only the other two half extents count: for i = 0
    // and j = 0, ra is ea.y * absR[2][0] + ea.z * absR[1][0].
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool Overlaps(const Box& box, const Capsule& capsule) {
    return SegmentBoxDistanceSquared(capsule.a, capsule.b, box) <= Square(capsule.radius);
}

bool Overlaps(const Capsule& a, const Capsule& b) {
    return SegmentSegmentDistanceSquared(a.a, a.b, b.a, b.b) <= Square(a.radius + b.radius);
}

}  // namespace engine
