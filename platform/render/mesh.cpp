/*
 * Holds the geometry side of a mesh: lookup of blend shapes, bounds, a consistency check and the
 * mixing of weighted shapes into vertices. The arrays are public and can be changed freely, so
 * bounds go stale until RecalculateBounds runs again. IsValid lets callers index the arrays
 * without further checks, while RecalculateBounds and ApplyBlendShapes tolerate shapes with too
 * few offsets.
 */
#include "platform/render/mesh.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace engine {

// Compares names exactly and returns the first match, so a later shape of the same name is not
// found.
int Mesh::BlendShapeIndex(const std::string& shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

// Each shape is added to the base alone at full weight. Two shapes that each lift a vertex by 1
// extend the box by 1, not 2.
void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = MeshBounds{};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    bounds.min = bounds.max = positions[0];
    auto grow = [this](glm::vec3 p) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    };
    for (std::size_t v = 0; v < positions.size(); ++v) {
        grow(positions[v]);
        for (const BlendShape& shape : blendShapes)
            if (v < shape.positionOffsets.size()) grow(positions[v] + shape.positionOffsets[v]);
    }
}

// Stops at the first mismatch. Normals are required, while uvs may be absent altogether.
bool Mesh::IsValid() const {
    const std::size_t count = positions.size();
    if (normals.size() != count) {
        Log::Error("mesh ", name, ": ", normals.size(), " normals for ", count, " vertices");
        return false;
    }
    if (!uvs.empty() && uvs.size() != count) {
        Log::Error("mesh ", name, ": ", uvs.size(), " uvs for ", count, " vertices");
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("mesh ", name, ": ", indices.size(), " indices is not a whole number of triangles");
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= count) {
            Log::Error("mesh ", name, ": index ", i, " names vertex ", indices[i], " of ", count);
            return false;
        }
    }
    for (const BlendShape& shape : blendShapes) {
        if (shape.positionOffsets.size() != count || shape.normalOffsets.size() != count) {
            Log::Error("mesh ", name, ": blend shape ", shape.name, " has ", shape.positionOffsets.size(),
                       " position and ", shape.normalOffsets.size(), " normal offsets for ", count, " vertices");
            return false;
        }
    }
    return true;
}

void Mesh::ApplyBlendShapes(const std::vector<float>& weights, std::vector<glm::vec3>& outPositions,
                            std::vector<glm::vec3>& outNormals) const {
    outPositions = positions;
    outNormals = normals;
    const std::size_t shapes = std::min(weights.size(), blendShapes.size());
    for (std::size_t s = 0; s < shapes; ++s) {
        // Weights are not clamped: 50 adds half of the offsets, 150 one and a half times them.
        const float w = weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = blendShapes[s];
        const std::size_t n = std::min({outPositions.size(), shape.positionOffsets.size(), shape.normalOffsets.size()});
        for (std::size_t v = 0; v < n; ++v) {
            outPositions[v] += w * shape.positionOffsets[v];
            outNormals[v] += w * shape.normalOffsets[v];
        }
    }
    // With no shape to consider the stored normals stay as they are, not even normalized.
    if (shapes == 0) return;
    for (glm::vec3& normal : outNormals) {
        const float length = glm::length(normal);
        // Normals that cancelled out to zero stay zero instead of being divided by zero.
        if (length > 0.0f) normal /= length;
    }
}

}  // namespace engine
