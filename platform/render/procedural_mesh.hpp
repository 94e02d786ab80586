// Meshes built from code: primitives, a ribbon along sampled frames, blend shapes from a function and merging.
// Sizes are scene units; every primitive is centred on the origin with y up and winds its triangles as Mesh
// documents (cross(b - a, c - a) points outward). Disc, plane and ribbon are one-sided and face +y.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.hpp"

namespace engine {

// One sample of a ribbon's centre line; `right` points across it and need not be unit length.
struct RibbonFrame {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

class ProceduralMesh {
public:
    static Mesh Box(glm::vec3 size = glm::vec3(1.0f), int segments = 1);
    static Mesh Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);
    // Along y; height is the total height, caps included, and never less than the diameter.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int longitudeSegments = 24, int capSegments = 8);
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Base at y = -height / 2, apex at +height / 2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static Mesh Disc(float radius = 0.5f, int segments = 24);
    // In the xz plane.
    static Mesh Plane(glm::vec2 size = glm::vec2(1.0f), int xSegments = 1, int zSegments = 1);
    // A strip of the given width centred on the frames, in their order; uv.y is the distance along it.
    static Mesh Ribbon(const std::vector<RibbonFrame>& frames, float width);

    // Adds a blend shape whose position offset at each vertex is offset(position); the normal offsets follow
    // from how the offset bends the surface around the vertex.
    static void AddBlendShape(Mesh& mesh, std::string name, const std::function<glm::vec3(glm::vec3)>& offset);

    // Appends part, moved by transform, to into. Blend shapes are matched by name; a vertex that lacks one gets
    // zero offsets. A mirroring transform keeps the part's faces outward.
    static void Append(Mesh& into, const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f));
};

}  // namespace engine
