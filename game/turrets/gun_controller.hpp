// The boss gun, mounted under the camera rig's gun point: it rises into view, turns toward the boss, and fires one
// shot at every tap on the boss (or press of A), each costing the boss one health point. A tap that misses shows
// where it fell.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ray.hpp"
#include "platform/core/resources.hpp"

class GunController : public engine::Component {
public:
    engine::Ref<engine::GameObject> firePoint;  ///< the muzzle

private:
    engine::Ref<engine::GameObject> pivot;   // the first child, which recoils
    engine::Ref<engine::GameObject> target;  // the boss, once the rise is over
    engine::Ref<engine::GameObject> hitArea;
    engine::TemplateRef muzzleFlash;  // loaded at the first shot, kept for the gun's life

public:
    // Drops the gun 5 units below its mount and raises it back over a second; _target becomes the target then.
    void Construct(engine::GameObject* _target);
    void Update() override;

private:
    void Follow();
    void Fire();
    // A tap that missed the boss puffs where its ray meets the ground; one on a control, a build spot or a turret
    // is theirs, and shows nothing here.
    void ShowMiss(const engine::Ray& ray, const engine::GameObject* struck, glm::vec2 tap);
};
