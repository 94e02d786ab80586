/*
 * Turns a Mesh into an interleaved vertex buffer, an index buffer and a vertex array, and keeps
 * them in a map keyed by the mesh's address. Get uploads on the first request, while a weak
 * pointer in the entry tells whether the mesh behind an address is still alive. Upload fixes the
 * per-vertex layout but only enables the instance attributes, so PointMeshInstances has to aim
 * them at a buffer before a draw. Every step that makes, points or deletes GL objects, the
 * destructor included, needs the GL context to be current.
 */
#include "platform/backend/gl/mesh_cache.hpp"

#include <algorithm>
#include <vector>

#include "platform/backend/gl/draw_list.hpp"
#include "platform/core/log.hpp"

namespace engine {
namespace {

const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The offset counts floats, not bytes. The call also records whichever buffer is bound to
// GL_ARRAY_BUFFER, so the vertex buffer must be bound first.
void PointVec3(GLuint location, GLsizei stride, std::size_t floatOffset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride, ByteOffset(floatOffset * sizeof(float)));
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) Release(entry.gpu);
}

void MeshCache::Release(GpuMesh& gpu) {
    if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroing the names makes a second Release of the same copy do nothing.
    gpu = {};
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto found = entries_.find(mesh.get());
    // An address can be reused after its mesh died. The expired source shows that the stored copy
    // belongs to the old mesh, so it is dropped and the new mesh uploaded in its place.
    if (found != entries_.end() && found->second.source.expired()) {
        Release(found->second.gpu);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) found = entries_.emplace(mesh.get(), Upload(mesh)).first;
    // A rejected mesh keeps its entry with valid false, so later calls return nullptr without
    // checking or logging again. The returned pointer holds until the entry is erased; growth of
    // the map does not move it.
    return found->second.valid ? &found->second.gpu : nullptr;
}

void MeshCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        Release(it->second.gpu);
        // erase returns the next iterator; advancing the erased one would be undefined.
        it = entries_.erase(it);
    }
}

MeshCache::Entry MeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) {
    Entry entry;
    entry.source = mesh;
    if (!mesh->IsValid()) {
        Log::Error("renderer: mesh \"", mesh->name, "\" is not drawn");
        return entry;
    }
    const std::size_t shapes = std::min<std::size_t>(mesh->blendShapes.size(), kMaxGpuBlendShapes);
    if (mesh->blendShapes.size() > shapes)
        Log::Warn("renderer: mesh \"", mesh->name, "\" has ", mesh->blendShapes.size(),
                  " blend shapes; only the first ", kMaxGpuBlendShapes, " are drawn");

    // Per vertex: position, normal, then each blend shape's position and normal offsets.
    const std::size_t floatsPerVertex = 6 + 6 * shapes;
    // With two blend shapes a vertex takes 6 + 12 = 18 floats, a stride of 72 bytes.
    std::vector<float> vertices;
    vertices.reserve(mesh->VertexCount() * floatsPerVertex);
    const auto put = [&vertices](glm::vec3 v) { vertices.insert(vertices.end(), {v.x, v.y, v.z}); };
    for (std::size_t v = 0; v < mesh->VertexCount(); ++v) {
        put(mesh->positions[v]);
        put(mesh->normals[v]);
        for (std::size_t s = 0; s < shapes; ++s) {
            put(mesh->blendShapes[s].positionOffsets[v]);
            put(mesh->blendShapes[s].normalOffsets[v]);
        }
    }

    GpuMesh& gpu = entry.gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    // Bound before the buffers because the vertex array remembers the index buffer bound while it
    // is current.
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());

    const auto stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
    PointVec3(kPositionAttribute, stride, 0);
    PointVec3(kNormalAttribute, stride, 3);
    // Shapes the mesh lacks read the attribute default (0, 0, 0): no offset.
    for (std::size_t s = 0; s < shapes; ++s) {
        // Shape 1 has its position offsets at float 12 and its normal offsets at float 15, read
        // through locations 3 and 7.
        PointVec3(kBlendPositionAttribute + static_cast<GLuint>(s), stride, 6 + 6 * s);
        PointVec3(kBlendNormalAttribute + static_cast<GLuint>(s), stride, 9 + 6 * s);
    }
    // A divisor of 1 advances these attributes once per instance instead of once per vertex.
    for (GLuint location = kInstanceModelAttribute; location <= kInstanceWeightsAttribute; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    // Unbound so that a later index buffer binding cannot replace the one stored in this vertex
    // array.
    glBindVertexArray(0);
    entry.valid = true;
    ++uploads_;
    return entry;
}

// OpenGL ES 3.0 instanced draws take no first instance, so the start is built into the pointers:
// each attribute begins first * sizeof(MeshInstance) bytes into the buffer. Call it again whenever
// the buffer or the first instance changes.
void PointMeshInstances(GLuint buffer, std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    for (GLuint row = 0; row < 3; ++row)
        glVertexAttribPointer(kInstanceModelAttribute + row, 4, GL_FLOAT, GL_FALSE, stride,
                              ByteOffset(base + offsetof(MeshInstance, modelRows) + row * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(kInstanceEmissionAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(base + offsetof(MeshInstance, emission)));
    glVertexAttribPointer(kInstanceWeightsAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(base + offsetof(MeshInstance, blendWeights)));
}

}  // namespace engine
