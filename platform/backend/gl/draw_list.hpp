// What one camera draws this frame, gathered from the render registry and grouped for instanced drawing:
// opaque batches that share a mesh and a shader (whatever their materials: colours travel per instance),
// transparent runs from back to front, contact shadows and particles. Plain data, no GL.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.hpp"

namespace engine {

class RenderRegistry;

// The blend shapes a mesh carries into the vertex stage.
inline constexpr int kMaxGpuBlendShapes = 4;

// Per-instance data of a mesh draw, laid out as the vertex stage reads it.
struct MeshInstance {
    glm::vec4 modelRows[3];  ///< the first three rows of the model matrix
    glm::vec4 color;         ///< display (sRGB) values; alpha used by transparent materials
    glm::vec4 emission;      ///< display values, added after lighting
    glm::vec4 blendWeights;  ///< 0-1, the first four blend shapes
};

enum class SurfaceShader { Lit, Unlit };

struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    SurfaceShader shader = SurfaceShader::Lit;
    bool transparent = false;
    bool mirrored = false;  ///< the model matrices flip the winding
    std::size_t first = 0;  ///< into instances()
    std::size_t count = 0;
};

struct ShadowInstance {
    glm::vec4 centerRadius;  ///< world centre of the disc, radius in scene units
    float strength;          ///< 0-1: full on the ground, fading as the caster rises above it
};

struct ParticleInstance {
    glm::vec4 centerSize;  ///< world position, size in scene units
    glm::vec4 color;       ///< alpha already faded with age
};

// Where the scene is seen from, for sorting transparent surfaces.
struct ViewPoint {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

class DrawList {
public:
    // Contact shadows fall on the ground plane at groundHeight, or under a caster that stands lower.
    void Build(RenderRegistry& registry, const ViewPoint& view, float groundHeight = 0.0f);

    // Opaque batches first (by render queue), then transparent ones from back to front.
    const std::vector<MeshBatch>& batches() const { return batches_; }
    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<ShadowInstance>& shadows() const { return shadows_; }
    const std::vector<ParticleInstance>& particles() const { return particles_; }

private:
    struct Item {
        std::shared_ptr<const Mesh> mesh;
        SurfaceShader shader;
        int queue;
        bool mirrored;
        float depth;
        MeshInstance instance;
    };

    SurfaceShader ShaderFor(const std::string& name);
    void Gather(RenderRegistry& registry, const ViewPoint& view, float groundHeight);
    void AddShadow(const MeshBounds& caster, float groundHeight);
    void Emit();

    std::vector<Item> items_;
    std::vector<MeshBatch> batches_;
    std::vector<MeshInstance> instances_;
    std::vector<ShadowInstance> shadows_;
    std::vector<ParticleInstance> particles_;
    std::set<std::string, std::less<>> warnedShaders_;
};

}  // namespace engine
