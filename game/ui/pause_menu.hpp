// The game panel's pause and fast forward. The pause button, or the P key, stops game time and shows the pause
// panel until RESUME (or P again); the x2 toggle has the game play two world frames for each one shown. It sits on
// the game panel, so it hears P only while that panel shows; a decided level is no longer paused.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace engine {
class CanvasGroup;
}

class PauseMenu : public engine::Component {
public:
    // Shown while the game is paused, by its group, and otherwise faded out and letting taps through: it stays
    // active so that its parts have started and keep their looks before a pause, when nothing starts.
    engine::Ref<engine::CanvasGroup> pausePanel;
    engine::Ref<engine::GameObject> fastForwardLit;  ///< shown while x2 is on

    static engine::Ref<PauseMenu> instance;

    void Awake() override;
    void Start() override;
    // Held frames run it too, so P resumes as it pauses.
    void LateUpdate() override;
    void OnDestroy() override;

    // Pauses, or resumes a paused game.
    void OnPressPause();
    void OnPressResume();
    void OnPressFastForward();
    void SetFastForward(bool on);

    bool paused() const { return isPaused; }
    bool fastForward() const { return isFast; }
    // World frames to play for each frame shown: 2 at x2, else (and while paused) 1.
    int worldFramesPerShown() const { return isFast && !isPaused ? 2 : 1; }

private:
    void SetPaused(bool paused);
    void ShowPanel();

    bool isPaused = false;
    bool isFast = false;
};
