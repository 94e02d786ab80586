// What the renderer draws: the cameras, lights, mesh renderers, particle effects and post-process
// volumes of a world, registered as they wake and forgotten as they are destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/spare_buffers.hpp"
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
    explicit RenderRegistry(World&) {}
    // Out of line: the lists' buffers go back to their shelves in one place, not in every unit that ends a world.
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
    // Those forgotten since the list was last made anew read as empty.
    const std::vector<Ref<MeshRenderer>>& renderers() const { return renderers_.refs; }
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
    // One kind's entries, in the order they woke. A removal finds its entry through the place kept for its
    // object slot and empties it; the empty ones are dropped together once they are half the list, so that
    // removing one costs the same however many there are. (Entries wake and are removed with their components'
    // Awake and OnDestroy, so every empty one is a removed one.)
    template <class T>
    struct Entries {
        // The lists take the buffers of the last world's registry, and give them back.
        Entries()
            : refs(SpareBuffers<std::vector<Ref<T>>>::TakeRoomiest()),
              at(SpareBuffers<std::vector<std::uint32_t>, Entries>::TakeRoomiest()) {}
        ~Entries() {
            SpareBuffers<std::vector<Ref<T>>>::Give(std::move(refs));
            SpareBuffers<std::vector<std::uint32_t>, Entries>::Give(std::move(at));
        }
        Entries(const Entries&) = delete;
        Entries& operator=(const Entries&) = delete;

        std::vector<Ref<T>> refs;
        std::vector<std::uint32_t> at;  // by object slot: the place in refs of that slot's entry
        std::size_t forgottenCount = 0;

        void Add(T& entry);
        void Forget(const T& gone);
        std::size_t size() const { return refs.size() - forgottenCount; }
    };

    OffscreenRender offscreen_;
    Entries<Camera> cameras_;
    Entries<Light> lights_;
    Entries<MeshRenderer> renderers_;
    Entries<ParticleEffect> effects_;
    Entries<PostProcessVolume> volumes_;
};

}  // namespace engine
