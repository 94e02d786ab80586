/*
 * Starts the bar full, turns it toward the camera rig every frame and tweens the fill to each new
 * value.
 */
#include "game/waves/health_bar.hpp"

#include "game/turrets/camera_manager.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_tweens.hpp"

namespace {

constexpr float kFillTime = 0.3f;

}  // namespace

void HealthBar::Start() {
    if (fill) fill->SetFillAmount(1);
}

void HealthBar::Update() {
    if (CameraManager::instance) transform().LookAt(CameraManager::instance->transform().position());
}

void HealthBar::SetSlider(float _value) {
    if (!fill) return;
    // Ends the earlier glide first, so two tweens never drive the same fill.
    engine::Tweens::Complete(fill.get());
    engine::TweenFill(*fill, _value, kFillTime);
}
