/*
 * Turns button presses and the P key into two flags, paused and fast. Pausing and resuming go
 * through SetPaused, which changes the flag, the world's time and the panel together.
 */
#include "game/ui/pause_menu.hpp"

#include "game/flow/level_manager.hpp"
#include "platform/core/input.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas_group.hpp"

using namespace engine;

Ref<PauseMenu> PauseMenu::instance;

void PauseMenu::Awake() { ClaimInstance(instance, *this, InstanceLife::Scene); }

void PauseMenu::Start() {
    ShowPanel();
    if (fastForwardLit) fastForwardLit->SetActive(isFast);
}

void PauseMenu::ShowPanel() {
    if (!pausePanel) return;
    pausePanel->alpha = isPaused ? 1.0f : 0.0f;
    pausePanel->blocksRaycasts = isPaused;
}

void PauseMenu::LateUpdate() {
    if (Input::GetKeyDown(Key::P)) OnPressPause();
}

void PauseMenu::OnDestroy() {
    // A scene that goes while paused leaves the next one playing.
    if (isPaused) world().SetPaused(false);
}

void PauseMenu::OnPressPause() { SetPaused(!isPaused); }

void PauseMenu::OnPressResume() { SetPaused(false); }

void PauseMenu::OnPressFastForward() { SetFastForward(!isFast); }

// Switched on during a pause, x2 takes effect on resume, because worldFramesPerShown gives 1 while
// paused.
void PauseMenu::SetFastForward(bool on) {
    isFast = on;
    if (fastForwardLit) fastForwardLit->SetActive(on);
}

void PauseMenu::SetPaused(bool paused) {
    const LevelManager* level = LevelManager::instance.get();
    // Only a new pause is refused on a decided level; a resume passes, so a paused game can still
    // be released.
    if (paused && level && (level->isOver || level->isFail)) return;
    isPaused = paused;
    world().SetPaused(paused);
    ShowPanel();
}
