// What the four turret components share: the target queue, aiming and firing, the kill-all volley, the raze
// footer and the turret's own raze. T is TowerScript, PurpleTower, GreenTower or PinkTower; T::kColour is its row
// of game/turrets/turret_colours.hpp, and every difference between the colours is read from there.
#pragma once

#include <array>

#include "game/turrets/turret_colours.hpp"
#include "platform/core/object.hpp"

namespace engine {
class GameObject;
}

template <class T>
struct Turret {
    static void Start(T& t);
    static void Update(T& t);
    static void Enter(T& t, engine::GameObject& other);
    static void Stay(T& t, engine::GameObject& other) requires(T::kColour.takesFromInside);
    static void Exit(T& t, engine::GameObject& other);
    // Starts WaitRaze.
    static void Raze(T& t);

private:
    static std::array<engine::Ref<engine::GameObject>*, 4> Queue(T& t);
    static void MoveUp(T& t);
    static void MoveUpToEmptyHead(T& t);
    static void Fire(T& t);
    static void Grow(T& t, engine::GameObject& shot) requires(T::kColour.release != Release::AtOnce);
    static void ChangeEnemy(T& t) requires(T::kColour.release == Release::GrowThenAim);
    static void HealthController(T& t) requires(T::kColour.release == Release::AimThenGrow);
    static void CountShot(T& t) requires(T::kColour.levelOneHint);
    static void FireVolley(T& t) requires(T::kColour.volley != Volley::None);
    static void KillThemAll(T& t) requires(T::kColour.volley == Volley::FireThenClose);
    static void RazeFooterStep(T& t);
    static void FooterHigh(T& t);
    static void FooterLow(T& t);
    static void WaitRaze(T& t);
};
