/*
 * Runs one level from its layout to its verdict. Start loads the layout for GameManager's level,
 * StartGame opens play and arms the money judgement, and Update makes that judgement once the
 * minion count is used up. Success and Fail check the flags isOver, isFail and succeeded, raise
 * endGameEvent and, for a win, store the progress. The tutorial methods share one text and one
 * pulse tween.
 */
#include "game/flow/level_manager.hpp"

#include <string>

#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/services/haptic.hpp"
#include "game/waves/level_plan.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/number_format.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

using namespace engine;

Ref<LevelManager> LevelManager::instance;

namespace {

constexpr int kMoneyKeyAmount = 500;
// Set after the judgement so that minions removed later never count down to it again.
constexpr int kJudgedTotal = 100;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

int LevelManager::LayoutNumber(int level) { return PlanFor(level).layout; }

bool LevelManager::JudgedByMoney() {
    const GameManager* game = GameManager::instance.get();
    return game && (PlanFor(game->level).judgedByMoney || game->stickMan);
}

void LevelManager::Awake() { ClaimInstance(instance, *this, InstanceLife::Scene); }

void LevelManager::Start() {
    if (!GameManager::instance) {
        Log::Error("LevelManager on \"", gameObject().name, "\": no GameManager in the scene; no layout is made");
        return;
    }
    const int level = GameManager::instance->level;
    // An unknown layout is logged by the resource lookup; the level goes on without one.
    if (TemplateRef layout = Resources::Load("levels/level-" + std::to_string(LayoutNumber(level))))
        Instantiate(layout);
    if (level == 1) onTutorial = true;
}

void LevelManager::Update() {
    if (timerText) timerText->text = FormatNumber0(timer);

    GameManager* game = GameManager::instance.get();
    if (!game) return;

    if (totalMinion <= 0 && !repeat && JudgedByMoney()) {
        totalMinion = kJudgedTotal;
        // Keeps the judgement from running again until StartGame clears the flag.
        repeat = true;
        if (game->money < kWinningMoney || isFail) {
            Fail(FailCause::MoneyShort);
        } else {
            if (Camera* camera = Camera::main()) {
                const Transform& rig = camera->transform();
                for (int i = 0; i < rig.childCount(); ++i) rig.GetChild(i).gameObject().SetActive(true);
            }
            Success();
        }
    }

    if (Input::GetKeyDown(Key::Space)) game->money = SaturatingAdd(game->money, kMoneyKeyAmount);
}

void LevelManager::StartGame() {
    startEvent.Invoke();
    Show(moneyPanel, true);
    Show(timePanel, true);
    if (GameManager::instance && GameManager::instance->level == 1 && !hand.empty()) Show(hand[0], true);
    repeat = false;
    getTime = true;
}

void LevelManager::Success() {
    if (isFail || succeeded) return;
    // Set before the event, while isOver follows after it, so a listener that calls Success again
    // is turned away.
    succeeded = true;
    Haptic::NotificationSuccessTaptic();
    // Comes before the event, so that tweens its listeners start are not killed with the level's
    // own.
    Tweens::KillAll(false);
    endGameEvent.Invoke(true);
    // The raised level and the banked money are stored together or not at all.
    const DataManager::SaveBatch oneWrite;
    // Raised before the money is added, because SetLevel decides whether SetMoney stores anything:
    // a win that does not pass the stored level leaves the stored money alone.
    if (GameManager::instance) GameManager::instance->LevelUp();
    Show(moneyPanel, false);
    Show(timePanel, false);
    isOver = true;
    // Adding the money to itself doubles it: 600 becomes 1200, and the halving in RestartScene
    // gives 600 back.
    if (GameManager::instance) GameManager::instance->AddMoney(GameManager::instance->money);
    if (BossEnd) Show(bossSplash, true);
}

void LevelManager::Fail(FailCause cause) {
    // The first verdict stands: a loss after a win, or a second loss, changes nothing.
    if (isOver || isFail) return;
    // Set before the event, so that its listeners can already read the cause.
    failCause = cause;
    Haptic::NotificationErrorTaptic();
    Show(moneyPanel, false);
    endGameEvent.Invoke(false);
    isFail = true;
}

void LevelManager::CloseTimer() { Show(timePanel, false); }

void LevelManager::SkipTime() { timer = 0; }

void LevelManager::Tutorial() { ShowInstruction("PROTECT THE QUEEN!", -550); }

// Low on the screen, by the queen: the boss walks the far end of its road while its instruction shows.
void LevelManager::Tutorial2() { ShowInstruction("KILL THE BOSS BEFORE REACH THE QUEEN!", -560); }

void LevelManager::ShowInstruction(const char* text, float y) {
    // The pulse loops without end, so the one from an earlier instruction is ended first;
    // otherwise two tweens would drive the same scale.
    if (textRect) Tweens::Kill(&textRect->transform());
    if (instructionText) instructionText->text = text;
    if (textRect) textRect->SetAnchoredPosition({0, y});
    tutorialEvent.Invoke(true);
    if (textRect)
        TweenScale(textRect->transform(), kInstructionPulse, 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void LevelManager::CloseTutorial() {
    // With endless loops the pulse would go on scaling the text after the tutorial has closed.
    if (textRect) Tweens::Kill(&textRect->transform());
    tutorialEvent.Invoke(false);
}
