// Draws a mesh with a material at its object's placement.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    // Shared with every renderer that uses it; material() gives this renderer its own copy.
    std::shared_ptr<Material> sharedMaterial;
    bool castShadow = false;  ///< a soft round contact shadow under the object

    void Awake() override;
    void OnDestroy() override;

    // The renderer's own material: a copy of the shared one, made the first time it is asked for.
    Material& material();
    const std::shared_ptr<Material>& materialPointer();
    void SetMaterial(std::shared_ptr<Material> material);

private:
    bool ownsMaterial_ = false;
};

// A mesh whose blend shapes are mixed in by weight (0-100, one per shape).
class SkinnedMeshRenderer : public MeshRenderer {
public:
    // The weights' buffer comes from the renderers that went before.
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    std::vector<float> blendShapeWeights;

    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
};

}  // namespace engine
