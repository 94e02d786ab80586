#include "game/ui/ui_manager.hpp"

#include "game/flow/level_manager.hpp"
#include "game/ui/end_panel.hpp"
#include "game/ui/game_panel.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/tutorial_panel.hpp"
#include "platform/core/single_instance.hpp"

using namespace engine;

Ref<UIManager> UIManager::instance;

namespace {
constexpr float kFade = 0.5f;
}  // namespace

void UIManager::Awake() { ClaimInstance(instance, *this, InstanceLife::Scene); }

void UIManager::Start() {
    if (mainPanel) mainPanel->Active(true);
    if (gamePanel) gamePanel->Active(false);
    if (endPanel) endPanel->Active(false);
    if (tutorialPanel) tutorialPanel->Active(false);

    // Without a level manager nothing is subscribed, and the panels stay as set above until a
    // method here is called directly.
    if (!LevelManager::instance) return;
    // The level's events may outlive this manager by a frame when the scene goes; the handle tells.
    Ref<UIManager> self = this;
    LevelManager::instance->startEvent.AddListener([self] {
        if (self) self->StartGame();
    });
    LevelManager::instance->endGameEvent.AddListener([self](bool success) {
        if (self) self->EndGame(success);
    });
    LevelManager::instance->tutorialEvent.AddListener([self](bool shown) {
        if (self) self->ShowTutorial(shown);
    });
}

void UIManager::StartGame() {
    if (gamePanel) gamePanel->ActiveSmooth(true, kFade);
    if (mainPanel) mainPanel->ActiveSmooth(false, kFade);
}

void UIManager::ShowTutorial(bool shown) {
    if (tutorialPanel) tutorialPanel->ActiveSmooth(shown, kFade);
}

void UIManager::EndGame(bool success) {
    // An instruction still up closes with the level, so that nothing of the level stands over the end panel.
    if (tutorialPanel && tutorialPanel->gameObject().activeSelf() && LevelManager::instance)
        LevelManager::instance->CloseTutorial();
    if (endPanel) endPanel->ActiveSmooth(true, kFade);
    if (gamePanel) gamePanel->ActiveSmooth(false, kFade);
    if (!endPanel) return;
    if (success)
        endPanel->Success();
    else
        endPanel->Fail();
}
