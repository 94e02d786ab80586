/*
 * Plays the entrance of the won or the lost variant. Success and Fail copy their container into
 * activePanel, and Appear then works through that copy's handles.
 */
#include "game/ui/end_panel.hpp"

#include "game/flow/game_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_tweens.hpp"

using namespace engine;

namespace {
// How far above its place the title starts its drop, in canvas units.
constexpr float kTitleDrop = 1000;
}  // namespace

void EndPanel::Success() {
    activePanel = success;
    Appear(0.5f);
}

void EndPanel::Fail() {
    activePanel = fail;
    Appear(0.5f);
}

void EndPanel::OnPressRestart() {
    if (GameManager::instance) GameManager::instance->RestartScene();
}

// Title and button take their starting state before the root is activated, so neither shows in its
// final place first. The resting height is read before the lift: a title at y 200 is put at 1200
// and tweened back to 200.
void EndPanel::Appear(float duration) {
    RectTransform* title = activePanel.title.get();
    RectTransform* button = activePanel.continueButton.get();
    const float place = title ? title->anchoredPosition().y : 0;
    if (title) title->SetAnchoredPosition(title->anchoredPosition() + glm::vec2(0, kTitleDrop));
    if (button) button->transform().SetLocalScale(glm::vec3(0));
    if (activePanel.self) activePanel.self->gameObject().SetActive(true);
    if (title) TweenAnchoredPositionY(*title, place, duration);
    if (button) TweenScale(button->transform(), 1, duration).SetEase(Ease::OutBack);
}
