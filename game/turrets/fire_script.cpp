/*
 * Moves a projectile toward its target by at most speed times the frame time, once its tag or
 * isReady lets it fly, and destroys it when that target is gone.
 */
#include "game/turrets/fire_script.hpp"

#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

using namespace engine;

namespace {
constexpr float kLifetime = 4;  // seconds, whatever else happens
}

void FireScript::Start() { Destroy(gameObject(), kLifetime); }

void FireScript::Update() {
    const bool mayFly = CompareTag("Ball") || CompareTag("Ball3") || isReady;
    if (!mayFly) return;
    // Checked only once it may fly, so a projectile still held back can be without a target.
    if (!target) {
        Destroy(gameObject());
        return;
    }
    Transform& t = transform();
    t.SetPosition(MoveTowards(t.position(), target->transform().position(), speed * Time::deltaTime()));
}
