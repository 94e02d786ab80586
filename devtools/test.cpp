/*
 * Mounts the gun first and then hands its controller the target; a missing mount, clone or
 * controller ends the attempt silently.
 */
#include "devtools/test.hpp"

#include "game/turrets/gun_controller.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/transform.hpp"

void Test::TestIt() {
    if (!gunPoint) return;
    engine::GameObject* gun = engine::Instantiate(engine::Resources::Load("Gun"), gunPoint->transform());
    if (!gun) return;
    if (auto* controller = gun->GetComponent<GunController>()) controller->Construct(target.get());
}
