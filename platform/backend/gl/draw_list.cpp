/*
 * Turns the scene into flat lists to draw: instances grouped in batches, ground shadows and
 * particles. Build empties the previous lists, Gather collects what is visible to the registry,
 * and Emit sorts the items and cuts them into batches. The sort has to come before the cutting,
 * because only neighbouring items can share a batch. A batch refers to its instances by first
 * index and count, so the order of instances_ must not change afterwards.
 */
#include "platform/backend/gl/draw_list.hpp"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/jelly_body.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/render_registry.hpp"

namespace engine {
namespace {

constexpr float kShadowSpread = 0.75f;     // disc radius per unit of the caster's wider footprint side
constexpr float kShadowLift = 0.02f;       // scene units above the ground, clear of it
constexpr float kShadowFadeHeight = 3;     // gone when the caster is this many disc radii above the ground
constexpr float kParticleMinSize = 0.35f;  // share of the size left at the end of a particle's life

const Material& FallbackMaterial() {
    static const Material material("Missing", "lit", {1.0f, 0.3f, 0.8f, 1.0f});
    return material;
}

glm::mat4 ModelMatrix(const MeshRenderer& renderer) {
    glm::mat4 model = renderer.transform().localToWorldMatrix();
    // The scale is applied on the right, so the body deforms along its own axes before it is
    // turned and placed. Bounds, depth and shadow use this matrix and follow the deformation.
    if (const JellyBody* jelly = renderer.GetComponent<JellyBody>(); jelly && jelly->isActiveAndEnabled())
        model = glm::scale(model, jelly->deformScale());
    return model;
}

glm::vec4 BlendWeights(const MeshRenderer& renderer) {
    glm::vec4 weights(0.0f);
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
    if (!skinned) return weights;
    // Weights of 0 to 100 become shares, 50 giving 0.5. The vector has four components, so
    // kMaxGpuBlendShapes must not exceed 4.
    for (int i = 0; i < kMaxGpuBlendShapes; ++i) weights[i] = skinned->GetBlendShapeWeight(i) / 100.0f;
    return weights;
}

// The world-space box around the mesh's bounds.
MeshBounds WorldBounds(const MeshBounds& local, const glm::mat4& model) {
    MeshBounds world;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose the sides: 5 is binary 101, which takes max x, min y and max
        // z. All eight corners are needed because a rotation can make any of them the outermost.
        const glm::vec3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                          corner & 4 ? local.max.z : local.min.z};
        const glm::vec3 w = glm::vec3(model * glm::vec4(p, 1.0f));
        world.min = corner == 0 ? w : glm::min(world.min, w);
        world.max = corner == 0 ? w : glm::max(world.max, w);
    }
    return world;
}

}  // namespace

SurfaceShader DrawList::ShaderFor(const std::string& name) {
    if (name == "unlit") return SurfaceShader::Unlit;
    // The insertion succeeds once per name, so an unknown shader is not logged every frame; Build
    // leaves this set alone.
    if (name != "lit" && warnedShaders_.insert(name).second)
        Log::Warn("renderer: no shader named \"", name, "\"; drawing it lit");
    return SurfaceShader::Lit;
}

void DrawList::Build(RenderRegistry& registry, const ViewPoint& view, float groundHeight) {
    items_.clear();
    batches_.clear();
    instances_.clear();
    shadows_.clear();
    particles_.clear();
    Gather(registry, view, groundHeight);
    Emit();
}

void DrawList::Gather(RenderRegistry& registry, const ViewPoint& view, float groundHeight) {
    for (const Ref<MeshRenderer>& ref : registry.renderers()) {
        const MeshRenderer* renderer = ref.get();
        if (!renderer || !renderer->isActiveAndEnabled() || !renderer->mesh || renderer->mesh->indices.empty())
            continue;
        const Material& material = renderer->sharedMaterial ? *renderer->sharedMaterial : FallbackMaterial();
        const glm::mat4 model = ModelMatrix(*renderer);
        // GLM stores columns, so the transpose makes the matrix rows addressable. The fourth row,
        // 0 0 0 1 for an affine matrix, is left out of the instance.
        const glm::mat4 rows = glm::transpose(model);
        const MeshBounds world = WorldBounds(renderer->mesh->bounds, model);

        // A negative determinant marks a mirrored model, whose triangles wind the other way round.
        // Depth is measured along the view direction to the centre of the box, not as the straight
        // distance to the eye.
        Item item{renderer->mesh,
                  ShaderFor(material.shader),
                  material.renderQueue,
                  glm::determinant(glm::mat3(model)) < 0.0f,
                  glm::dot(world.Center() - view.position, view.forward),
                  {}};
        item.instance = {{rows[0], rows[1], rows[2]},
                         material.color,
                         material.HasColor("_EmissionColor") ? material.GetColor("_EmissionColor") : glm::vec4(0.0f),
                         BlendWeights(*renderer)};
        items_.push_back(std::move(item));

        if (renderer->castShadow) AddShadow(world, groundHeight);
    }

    for (const ParticleEffect* effect : registry.particleEffects()) {
        if (!effect->isActiveAndEnabled()) continue;
        for (const Particle& particle : effect->particles()) {
            const float fade = effect->Fade(particle);
            // A fade of 0.5 leaves 0.675 of the size and half the alpha; at 0 the size is still
            // 0.35 of the full one.
            const float size = effect->burst.size * (kParticleMinSize + (1.0f - kParticleMinSize) * fade);
            glm::vec4 color = effect->burst.color;
            color.a *= fade;
            particles_.push_back({glm::vec4(particle.position, size), color});
        }
    }
}

void DrawList::AddShadow(const MeshBounds& caster, float groundHeight) {
    // A caster reaching below the ground takes its own underside as ground, so rise cannot be
    // negative.
    const float ground = std::min(caster.min.y, groundHeight);
    const float radius = std::max(caster.Size().x, caster.Size().z) * kShadowSpread;
    // A caster 2 units wide has radius 1.5 and fades out over 4.5 units. At 2.25 units up, rise is
    // 0.5, which gives a radius of 1.875 at half strength. One without a footprint gets 1 and
    // casts nothing.
    const float rise = radius > 0.0f ? (caster.min.y - ground) / (radius * kShadowFadeHeight) : 1.0f;
    if (rise >= 1.0f) return;
    // A caster off the ground casts a wider, fainter shadow.
    const glm::vec3 center{caster.Center().x, ground + kShadowLift, caster.Center().z};
    shadows_.push_back({glm::vec4(center, radius * (1.0f + 0.5f * rise)), 1.0f - rise});
}

void DrawList::Emit() {
    const auto transparent = [](const Item& item) { return item.queue >= Material::kTransparentQueue; };
    const auto split =
        std::stable_partition(items_.begin(), items_.end(), [&](const Item& i) { return !transparent(i); });
    // The queue comes first because it sets the drawing order; the other keys only bring items
    // that can share a batch together, so the arbitrary order of mesh addresses does not matter.
    std::stable_sort(items_.begin(), split, [](const Item& a, const Item& b) {
        return std::tuple(a.queue, a.shader, a.mesh.get(), a.mirrored) <
               std::tuple(b.queue, b.shader, b.mesh.get(), b.mirrored);
    });
    // Within a queue, blending needs the farthest item drawn first, so transparent items are not
    // grouped by mesh and join a batch only where neighbours happen to match.
    std::stable_sort(split, items_.end(), [](const Item& a, const Item& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.depth > b.depth;
    });

    instances_.reserve(items_.size());
    for (const Item& item : items_) {
        const bool isTransparent = transparent(item);
        MeshBatch* last = batches_.empty() ? nullptr : &batches_.back();
        // The queue may differ within a batch, since the instances keep their sorted order.
        // Transparency is compared because the last opaque and the first transparent item meet
        // here.
        const bool joins = last && last->mesh == item.mesh && last->shader == item.shader &&
                           last->transparent == isTransparent && last->mirrored == item.mirrored;
        if (!joins) batches_.push_back({item.mesh, item.shader, isTransparent, item.mirrored, instances_.size(), 0});
        batches_.back().count++;
        instances_.push_back(item.instance);
    }
}

}  // namespace engine
