#include "game/turrets/gun_controller.hpp"

#include <string_view>

#include "game/flow/level_manager.hpp"
#include "game/services/haptic.hpp"
#include "game/services/sound_manager.hpp"
#include "game/waves/boss.hpp"
#include "platform/core/input.hpp"
#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/ui_system.hpp"

using namespace engine;

namespace {

constexpr float kDrop = 5;
constexpr float kRiseTime = 1;
// The gun turns from straight ahead at most this far left and right (x of the unit direction to the boss).
constexpr float kLeftmost = -0.5f;
constexpr float kRightmost = 0.15f;
constexpr float kRecoilAngle = -30;
constexpr float kRecoilTime = 0.05f;
constexpr glm::vec3 kAboveBoss{0, 12, 0};
// The ground every layout stands on, where a missed tap's ray comes down.
constexpr float kGroundHeight = 0;
// A tap on a build spot or a turret's selection target is the build controller's, not a miss.
constexpr std::string_view kBuildSpotTag = "tp";
constexpr std::string_view kSelectionTag = "TurretSettings";

}  // namespace

void GunController::Construct(GameObject* _target) {
    Transform& gun = transform();
    pivot = gun.childCount() > 0 ? &gun.GetChild(0).gameObject() : nullptr;
    gun.SetLocalPosition({0, -kDrop, 0});
    Ref<GameObject> boss = _target;
    TweenLocalPosition(gun, Axis::Y, gun.localPosition().y + kDrop, kRiseTime).OnComplete([this, boss] {
        target = boss;
    });
}

void GunController::Update() {
    Follow();
    if (Input::GetKeyDown(Key::A)) Fire();
    const bool over = LevelManager::instance && LevelManager::instance->isOver;
    if (!Input::GetPointerDown() || over) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const glm::vec2 tap = Input::pointerPosition();
    // A tap on a control is the control's alone, as it is for the build controller.
    if (world().Get<UiSystem>().IsPointerOverUi(tap)) return;
    const Ray ray = camera->ScreenPointToRay(tap);
    RaycastHit hit;
    const bool struck = Physics::Raycast(ray, hit);
    if (!struck || !hit.collider->gameObject().CompareTag("Boss")) {
        ShowMiss(ray, struck ? &hit.collider->gameObject() : nullptr, tap);
        return;
    }
    hitArea = FindByName("hitArea");
    if (hitArea) hitArea->transform().SetPosition({tap.x, tap.y, 0});
    Fire();
}

void GunController::ShowMiss(const Ray& ray, const GameObject* struck, glm::vec2 tap) {
    if (struck && (struck->CompareTag(kBuildSpotTag) || struck->CompareTag(kSelectionTag))) return;
    if (world().Get<UiSystem>().IsPointerOverUi(tap)) return;
    if (ray.direction.y >= 0) return;
    const float along = (kGroundHeight - ray.origin.y) / ray.direction.y;
    if (along <= 0) return;
    Instantiate(Resources::Load("particles/GunMiss"), ray.GetPoint(along), Euler(-90, 0, 0));
}

void GunController::Follow() {
    if (!target) return;
    Transform& gun = transform();
    const glm::vec3 toTarget = target->transform().position() - gun.position();
    if (glm::length(toTarget) == 0) return;
    const glm::vec3 d = glm::normalize(toTarget);
    const float h = Clamp(d.x, kLeftmost, kRightmost);
    const float yaw = EulerAngles(LookRotation({h, 0, d.z})).y;
    const glm::vec3 world = gun.eulerAngles();
    gun.SetEulerAngles({world.x, yaw, world.z});
    // In its mount the gun only turns about its vertical axis.
    gun.SetLocalEulerAngles({0, gun.localEulerAngles().y, 0});
}

void GunController::Fire() {
    if (!muzzleFlash) muzzleFlash = Resources::Load("particles/GunHit");
    if (GameObject* flash = Instantiate(muzzleFlash, transform())) {
        if (firePoint)
            flash->transform().SetPositionAndRotation(firePoint->transform().position(),
                                                      firePoint->transform().rotation());
        if (auto* effect = flash->GetComponent<ParticleEffect>()) effect->Play();
    }

    SoundManager::Cue("boss-shot");
    if (pivot) {
        // The previous kick ends at rest before the next starts, so kicks never add up.
        Transform& recoiling = pivot->transform();
        Tweens::Complete(&recoiling);
        const glm::quat kicked = recoiling.localRotation() * AngleAxis(kRecoilAngle, kRight);
        TweenLocalRotation(recoiling, EulerAngles(kicked), kRecoilTime)
            .SetEase(Ease::Linear)
            .SetLoops(2, LoopType::Yoyo);
    }

    // Without a live boss (during the rise, or once it is gone) a shot is only the flash and the kick.
    Boss* boss = target ? target->GetComponent<Boss>() : nullptr;
    if (!boss) return;
    boss->TakeDamage();
    SoundManager::Cue("boss-hit");
    const glm::vec3 at = target->transform().position();
    Instantiate(Resources::Load("BossDamage"), at, Euler(-90, 0, 0));
    Instantiate(Resources::Load("particles/GunHit2"), at + kAboveBoss, Euler(-90, 0, 0));
    Haptic::HeavyTaptic();
}
