/*
 * Keeps renderers listed in the world's RenderRegistry from Awake to OnDestroy, and decides when a
 * shared material becomes private. Reading sharedMaterial leaves it shared, whereas material() and
 * materialPointer() may replace it with a copy.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/spare_buffers.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_registry.hpp"

namespace engine {

void MeshRenderer::Awake() { world().Get<RenderRegistry>().Add(*this); }
void MeshRenderer::OnDestroy() { world().Get<RenderRegistry>().Remove(*this); }

Material& MeshRenderer::material() { return *materialPointer(); }

const std::shared_ptr<Material>& MeshRenderer::materialPointer() {
    if (!sharedMaterial) {
        Log::Warn("MeshRenderer on \"", gameObject().name, "\" has no material; it gets a plain one");
        // The new material has no other user yet, so the copy below is skipped.
        sharedMaterial = std::make_shared<Material>("Default", "lit");
        ownsMaterial_ = true;
    }
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial->Copy(sharedMaterial->name + " (Instance)");
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

// The given material counts as the renderer's own, so material() later returns it without copying.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    ownsMaterial_ = true;
}

namespace {
constexpr std::size_t kWeightRoom = 4;  ///< the weights that new renderers' buffers have room for
}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() : blendShapeWeights(SpareBuffers<std::vector<float>>::Take(kWeightRoom)) {}

SkinnedMeshRenderer::~SkinnedMeshRenderer() { SpareBuffers<std::vector<float>>::Give(std::move(blendShapeWeights)); }

// With a mesh, indices past its shapes are ignored; without one, any index from 0 up is stored.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (mesh && i >= mesh->blendShapes.size()) return;
    // Setting index 2 on an empty list gives three weights, the first two 0.
    if (blendShapeWeights.size() <= i) blendShapeWeights.resize(i + 1, 0.0f);
    blendShapeWeights[i] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return index >= 0 && i < blendShapeWeights.size() ? blendShapeWeights[i] : 0.0f;
}

}  // namespace engine
