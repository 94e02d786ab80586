/*
 * Keeps the volume listed in the world's RenderRegistry from Awake to OnDestroy, so the renderer
 * can find it.
 */
#include "platform/render/post_process_volume.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_registry.hpp"

namespace engine {

void PostProcessVolume::Awake() { world().Get<RenderRegistry>().Add(*this); }
void PostProcessVolume::OnDestroy() { world().Get<RenderRegistry>().Remove(*this); }

}  // namespace engine
