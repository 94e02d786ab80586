#include "platform/render/render_registry.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/post_process_volume.hpp"

namespace engine {
namespace {

template <class T>
std::vector<T*> Live(std::vector<Ref<T>>& refs) {
    std::erase_if(refs, [](const Ref<T>& r) { return !r; });
    std::vector<T*> live;
    live.reserve(refs.size());
    for (const Ref<T>& r : refs) live.push_back(r.get());
    return live;
}

}  // namespace

void RenderRegistry::Add(Camera& camera) { cameras_.emplace_back(camera); }
void RenderRegistry::Add(Light& light) { lights_.emplace_back(light); }
void RenderRegistry::Add(MeshRenderer& renderer) { renderers_.emplace_back(renderer); }
void RenderRegistry::Add(ParticleEffect& effect) { effects_.emplace_back(effect); }
void RenderRegistry::Add(PostProcessVolume& volume) { volumes_.emplace_back(volume); }

std::vector<Camera*> RenderRegistry::cameras() { return Live(cameras_); }

Camera* RenderRegistry::mainCamera() const {
    for (const Ref<Camera>& ref : cameras_)
        if (Camera* camera = ref.get(); camera && camera->isMain && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}
std::vector<Light*> RenderRegistry::lights() { return Live(lights_); }
std::vector<ParticleEffect*> RenderRegistry::particleEffects() { return Live(effects_); }
std::vector<PostProcessVolume*> RenderRegistry::volumes() { return Live(volumes_); }

const std::vector<Ref<MeshRenderer>>& RenderRegistry::renderers() {
    std::erase_if(renderers_, [](const Ref<MeshRenderer>& r) { return !r; });
    return renderers_;
}

}  // namespace engine
