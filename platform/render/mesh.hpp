// Triangle geometry that the renderer draws: vertices, indices and blend shapes as per-vertex offsets.
// Triangles are wound so that cross(b - a, c - a) points out of the surface: in our left-handed frame
// (x right, y up, z forward) a front face shows its corners clockwise to the viewer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A target shape as offsets from the base vertices, reached at weight 100.
struct BlendShape {
    std::string name;
    std::vector<glm::vec3> positionOffsets;
    std::vector<glm::vec3> normalOffsets;
};

struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;  ///< empty, or one per vertex
    std::vector<std::uint32_t> indices;
    std::vector<BlendShape> blendShapes;
    MeshBounds bounds;  ///< covers the base shape and every blend shape at full weight

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Index of the blend shape of that name, or -1.
    int BlendShapeIndex(const std::string& shapeName) const;

    void RecalculateBounds();

    // True when every array fits the vertex count and every index names a vertex; otherwise logs what is wrong.
    bool IsValid() const;

    // Positions and normals with the blend shapes mixed in; weights are percent (0-100), one per shape, missing ones 0.
    void ApplyBlendShapes(const std::vector<float>& weights, std::vector<glm::vec3>& outPositions,
                          std::vector<glm::vec3>& outNormals) const;
};

}  // namespace engine
