/*
 * Tracks a world's render components in one list per kind and answers queries in the order they
 * woke. Add appends a reference and notes its place under the object's slot; Forget goes straight
 * to that place, empties the reference and now and then compacts the list. Empty references can
 * therefore sit between live ones, so the queries here skip them and the count subtracts them.
 */
#include "platform/render/render_registry.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/post_process_volume.hpp"

namespace engine {

RenderRegistry::~RenderRegistry() = default;
namespace {

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& refs) {
    std::vector<T*> live;
    live.reserve(refs.size());
    for (const Ref<T>& r : refs)
        if (T* entry = r.get()) live.push_back(entry);
    return live;
}

}  // namespace

template <class T>
void RenderRegistry::Entries<T>::Add(T& entry) {
    const std::uint32_t slot = entry.slot();
    if (at.size() <= slot) {
        // Room for every slot made so far: slots are shared by all worlds and reused in any order, so a list as long
        // as this world's highest would grow again and again as a level runs.
        if (slot >= at.capacity())
            at.reserve(std::max<std::size_t>(registry::SlotCount(), 2 * at.capacity()));
        // Slots skipped by this resize get place 0, which is also a real place, so a stored place
        // proves nothing until Forget has compared the entry there with the object.
        at.resize(slot + 1);
    }
    at[slot] = static_cast<std::uint32_t>(refs.size());
    refs.emplace_back(entry);
}

// Keeps the others in the order they woke.
template <class T>
void RenderRegistry::Entries<T>::Forget(const T& gone) {
    const std::uint32_t slot = gone.slot();
    // Ends here for an object that was never added or is already removed: its place may be stale
    // or belong to another entry.
    if (slot >= at.size() || at[slot] >= refs.size() || refs[at[slot]].get() != &gone) return;
    refs[at[slot]].Reset();
    // With four entries the first two removals only empty their references (2 and 4 do not exceed
    // 4); the third gives 6 > 4 and compacts the list to the one left.
    if (2 * ++forgottenCount <= refs.size()) return;
    std::size_t kept = 0;
    for (const Ref<T>& ref : refs)
        if (const T* entry = ref.get()) {
            // Places must follow the moved entries, or later removals would miss them. kept never
            // passes the entry being read, so nothing unread is overwritten.
            at[entry->slot()] = static_cast<std::uint32_t>(kept);
            refs[kept++] = ref;
        }
    refs.resize(kept);
    forgottenCount = 0;
}

void RenderRegistry::Add(Camera& camera) { cameras_.Add(camera); }
void RenderRegistry::Add(Light& light) { lights_.Add(light); }
void RenderRegistry::Add(MeshRenderer& renderer) { renderers_.Add(renderer); }
void RenderRegistry::Add(ParticleEffect& effect) { effects_.Add(effect); }
void RenderRegistry::Add(PostProcessVolume& volume) { volumes_.Add(volume); }

void RenderRegistry::Remove(const Camera& camera) { cameras_.Forget(camera); }
void RenderRegistry::Remove(const Light& light) { lights_.Forget(light); }
void RenderRegistry::Remove(const MeshRenderer& renderer) { renderers_.Forget(renderer); }
void RenderRegistry::Remove(const ParticleEffect& effect) { effects_.Forget(effect); }
void RenderRegistry::Remove(const PostProcessVolume& volume) { volumes_.Forget(volume); }

std::vector<Camera*> RenderRegistry::cameras() const { return Live(cameras_.refs); }

Camera* RenderRegistry::mainCamera() const {
    for (const Ref<Camera>& ref : cameras_.refs)
        if (Camera* camera = ref.get(); camera && camera->isMain && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}
std::vector<Light*> RenderRegistry::lights() const { return Live(lights_.refs); }
std::vector<ParticleEffect*> RenderRegistry::particleEffects() const { return Live(effects_.refs); }
std::vector<PostProcessVolume*> RenderRegistry::volumes() const { return Live(volumes_.refs); }

std::size_t RenderRegistry::entryCount() const {
    return cameras_.size() + lights_.size() + renderers_.size() + effects_.size() + volumes_.size();
}

}  // namespace engine
