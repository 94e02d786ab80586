// Runs one level from its scene's creation to its end, and is the level's blackboard:
// countdown, wave counter, colour values and the flags the other components share.
#pragma once

#include <vector>

#include "game/flow/end_game_event.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

class LevelManager : public engine::Component {
public:
    engine::Event<> startEvent;
    EndGameEvent endGameEvent;
    engine::Event<bool> tutorialEvent;  ///< true: an instruction shows the tutorial panel; false: it is closed
    engine::Ref<engine::GameObject> moneyPanel;
    engine::Ref<engine::GameObject> timePanel;
    engine::Ref<engine::GameObject> skipButton;
    float timer = 0;  ///< seconds of countdown before the wave
    engine::Ref<engine::Text> timerText;
    bool getTime = false;
    std::vector<engine::Ref<engine::GameObject>> hand;  ///< the three tutorial pointers of level 1
    bool onTutorial = false;
    int redD = 0;
    int purpleD = 0;
    int greenD = 0;
    int pinkD = 0;
    int totalMinion = 0;  ///< minions of the wave still to be removed
    bool firstBlood = false;
    engine::Ref<engine::Text> instructionText;
    engine::Ref<engine::RectTransform> textRect;
    bool isOver = false;
    bool isFail = false;
    FailCause failCause = FailCause::Unknown;  ///< why the level was lost; set before the end event is raised
    bool jumpOnQueen = false;
    bool BossEnd = false;
    engine::Ref<engine::GameObject> bossSplash;
    bool hitAll = false;

    static engine::Ref<LevelManager> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame();
    void Success();
    void Fail(FailCause cause = FailCause::Unknown);
    void CloseTimer();
    void SkipTime();
    void Tutorial();
    void Tutorial2();
    void CloseTutorial();

    // The layout that a level plays, from its plan: the level itself up to 5, then 3, 4, 5 in turn.
    static int LayoutNumber(int level);
    // The largest scale of an instruction's pulse.
    static constexpr float kInstructionPulse = 1.4f;
    // The in-level money that wins a level judged by money, once its wave is used up.
    static constexpr int kWinningMoney = 170;
    // Whether the level being played is judged by its money at the wave's end: levels 1 and 2, and every level in
    // stick-man mode.
    static bool JudgedByMoney();

private:
    void ShowInstruction(const char* text, float y);

    bool repeat = false;
    bool succeeded = false;  // a won level is stored once, however many callers reach Success
};
