// Shared checks on generated meshes: winding against stored normals, closedness and enclosed volume.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/mesh.hpp"

namespace engine::testing {

inline glm::vec3 Corner(const Mesh& mesh, std::size_t triangle, int corner) {
    return mesh.positions[mesh.indices[triangle * 3 + static_cast<std::size_t>(corner)]];
}

inline glm::vec3 FaceNormal(const Mesh& mesh, std::size_t t) {
    const glm::vec3 a = Corner(mesh, t, 0), b = Corner(mesh, t, 1), c = Corner(mesh, t, 2);
    return glm::cross(b - a, c - a);
}

// Every normal is unit length and every triangle's winding normal points the way its corners' normals do:
// the cosine between them is above minCosine.
inline void ExpectNormalsAgreeWithWinding(const Mesh& mesh, const std::vector<glm::vec3>& normals,
                                          float minCosine = 0.5f) {
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_GT(mesh.TriangleCount(), 0u);
    for (const glm::vec3& n : normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << mesh.name;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 face = FaceNormal(mesh, t);
        ASSERT_GT(glm::length(face), 0.0f) << mesh.name << " triangle " << t << " is degenerate";
        for (int corner = 0; corner < 3; ++corner) {
            const glm::vec3 n = normals[mesh.indices[t * 3 + static_cast<std::size_t>(corner)]];
            ASSERT_GT(glm::dot(glm::normalize(face), n), minCosine)
                << mesh.name << " triangle " << t << " corner " << corner;
        }
    }
}

inline void ExpectNormalsAgreeWithWinding(const Mesh& mesh, float minCosine = 0.5f) {
    ExpectNormalsAgreeWithWinding(mesh, mesh.normals, minCosine);
}

// Closed and consistently wound: after welding corners by position, each directed edge occurs exactly once
// and so does its reverse.
inline void ExpectClosed(const Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    auto key = [](glm::vec3 p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t)
        for (int e = 0; e < 3; ++e) ++edges[{key(Corner(mesh, t, e)), key(Corner(mesh, t, (e + 1) % 3))}];
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << mesh.name << ": an edge is used twice in the same direction";
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_TRUE(reverse != edges.end()) << mesh.name << ": an edge has no neighbour; the mesh is open";
    }
}

// Volume enclosed by a closed mesh; positive when its faces point outward.
inline float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t)
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2))) / 6.0f;
    return volume;
}

inline float Area(const Mesh& mesh) {
    float area = 0.0f;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) area += glm::length(FaceNormal(mesh, t)) * 0.5f;
    return area;
}

}  // namespace engine::testing
