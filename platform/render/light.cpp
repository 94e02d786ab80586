/*
 * Lists the light in its world's RenderRegistry on Awake and takes it off again in OnDestroy.
 */
#include "platform/render/light.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_registry.hpp"

namespace engine {

void Light::Awake() { world().Get<RenderRegistry>().Add(*this); }
void Light::OnDestroy() { world().Get<RenderRegistry>().Remove(*this); }

}  // namespace engine
