// Meshes on the GPU, uploaded once and found again by the Mesh they came from. The first four blend shapes
// go along as extra vertex attributes, so the vertex stage mixes them by the weights of each instance.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "platform/render/mesh.hpp"

namespace engine {

// Vertex attribute locations, as the layout qualifiers of the shader sources name them.
enum AttributeLocation : GLuint {
    kPositionAttribute = 0,
    kNormalAttribute = 1,
    kBlendPositionAttribute = 2,   // 2-5, one per blend shape
    kBlendNormalAttribute = 6,     // 6-9
    kInstanceModelAttribute = 10,  // 10-12, the model matrix rows
    kInstanceColorAttribute = 13,
    kInstanceEmissionAttribute = 14,
    kInstanceWeightsAttribute = 15,
};

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The GPU copy of mesh, uploaded now when there is none; nullptr for a mesh that fails its checks
    // (said once in the log).
    const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    // Releases the copies of meshes that no longer exist; a new mesh at the same address is uploaded anew.
    void Purge();

    std::size_t size() const { return entries_.size(); }
    std::size_t uploadCount() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        GpuMesh gpu;
        bool valid = false;
    };
    static void Release(GpuMesh& gpu);
    Entry Upload(const std::shared_ptr<const Mesh>& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::size_t uploads_ = 0;
};

// Points the instance attributes of the bound vertex array at instances of MeshInstance in buffer,
// starting with instance first.
void PointMeshInstances(GLuint buffer, std::size_t first);

}  // namespace engine
