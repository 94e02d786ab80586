// What the renderer draws: the cameras, lights, mesh renderers, particle effects and post-process
// volumes of a world, registered as they wake and forgotten as they are destroyed.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;
class PostProcessVolume;
struct RenderTexture;

class RenderRegistry : public Subsystem {
public:
    // The renderers' and effects' lists take the buffers of the last world's registry, and give them back.
    explicit RenderRegistry(World&);
    ~RenderRegistry() override;

    void Add(Camera& camera);
    void Add(Light& light);
    void Add(MeshRenderer& renderer);
    void Add(ParticleEffect& effect);
    void Add(PostProcessVolume& volume);
    void Remove(const Camera& camera);
    void Remove(const Light& light);
    void Remove(const MeshRenderer& renderer);
    void Remove(const ParticleEffect& effect);
    void Remove(const PostProcessVolume& volume);

    // Live entries, in the order they woke (inactive ones included; the renderer skips them).
    std::vector<Camera*> cameras() const;
    // The first active main camera, found without making a list: game code asks for it every frame.
    Camera* mainCamera() const;
    std::vector<Light*> lights() const;
    const std::vector<Ref<MeshRenderer>>& renderers() const { return renderers_; }
    std::vector<ParticleEffect*> particleEffects() const;
    std::vector<PostProcessVolume*> volumes() const;
    // Entries held of every kind: what a long headless run keeps, which the destroyed are no part of.
    std::size_t entryCount() const;

    // Renders one camera into its target texture at once; installed by a backend that can draw.
    using OffscreenRender = std::function<bool(Camera&, RenderTexture&)>;
    void SetOffscreenRender(OffscreenRender render) { offscreen_ = std::move(render); }
    // False (and nothing drawn) where no backend draws, as in headless runs.
    bool RenderNow(Camera& camera, RenderTexture& target) const { return offscreen_ && offscreen_(camera, target); }

private:
    OffscreenRender offscreen_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<Ref<ParticleEffect>> effects_;
    std::vector<Ref<PostProcessVolume>> volumes_;
};

}  // namespace engine
