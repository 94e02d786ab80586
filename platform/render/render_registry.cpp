#include "platform/render/render_registry.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/spare_buffers.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/post_process_volume.hpp"

namespace engine {
namespace {

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& refs) {
    std::vector<T*> live;
    live.reserve(refs.size());
    for (const Ref<T>& r : refs)
        if (T* entry = r.get()) live.push_back(entry);
    return live;
}

// Keeps the others in the order they woke.
template <class T>
void Forget(std::vector<Ref<T>>& refs, const T& gone) {
    const auto found = std::find_if(refs.begin(), refs.end(), [&](const Ref<T>& r) { return r.get() == &gone; });
    if (found != refs.end()) refs.erase(found);
}

}  // namespace

RenderRegistry::RenderRegistry(World&)
    : renderers_(SpareBuffers<std::vector<Ref<MeshRenderer>>>::TakeRoomiest()),
      effects_(SpareBuffers<std::vector<Ref<ParticleEffect>>>::TakeRoomiest()) {}

RenderRegistry::~RenderRegistry() {
    SpareBuffers<std::vector<Ref<MeshRenderer>>>::Give(std::move(renderers_));
    SpareBuffers<std::vector<Ref<ParticleEffect>>>::Give(std::move(effects_));
}

void RenderRegistry::Add(Camera& camera) { cameras_.emplace_back(camera); }
void RenderRegistry::Add(Light& light) { lights_.emplace_back(light); }
void RenderRegistry::Add(MeshRenderer& renderer) { renderers_.emplace_back(renderer); }
void RenderRegistry::Add(ParticleEffect& effect) { effects_.emplace_back(effect); }
void RenderRegistry::Add(PostProcessVolume& volume) { volumes_.emplace_back(volume); }

void RenderRegistry::Remove(const Camera& camera) { Forget(cameras_, camera); }
void RenderRegistry::Remove(const Light& light) { Forget(lights_, light); }
void RenderRegistry::Remove(const MeshRenderer& renderer) { Forget(renderers_, renderer); }
void RenderRegistry::Remove(const ParticleEffect& effect) { Forget(effects_, effect); }
void RenderRegistry::Remove(const PostProcessVolume& volume) { Forget(volumes_, volume); }

std::vector<Camera*> RenderRegistry::cameras() const { return Live(cameras_); }

Camera* RenderRegistry::mainCamera() const {
    for (const Ref<Camera>& ref : cameras_)
        if (Camera* camera = ref.get(); camera && camera->isMain && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}
std::vector<Light*> RenderRegistry::lights() const { return Live(lights_); }
std::vector<ParticleEffect*> RenderRegistry::particleEffects() const { return Live(effects_); }
std::vector<PostProcessVolume*> RenderRegistry::volumes() const { return Live(volumes_); }

std::size_t RenderRegistry::entryCount() const {
    return cameras_.size() + lights_.size() + renderers_.size() + effects_.size() + volumes_.size();
}

}  // namespace engine
