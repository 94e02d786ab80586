/*
 * Moves the object forward every frame while an endless tween, started once, swings the damping of
 * its jelly body.
 */
#include "game/waves/jelly_controller.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/jelly_body.hpp"

using namespace engine;

void JellyController::Start() {
    jm = GetComponent<JellyBody>();
    constexpr float kPulseStart = 0.05f;
    if (jm) jm->damping = kPulseStart;
    // Runs from 0.05 to 0.75 and back; the link ties the tween to the object, whose fields the
    // callback uses.
    Tweens::Float(this, kPulseStart, 0.75f, duration, [this](float d) {
        if (jm) jm->damping = d;
    })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(gameObject());
}

void JellyController::Update() {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + t.localRotation() * glm::vec3(0, 0, speed * Time::deltaTime()));
}
