/*
 * Runs a level's wave from countdown to last step. Start picks the minion templates, readies the
 * path and copies the level's plan into the managers. Update counts the timer down, then takes one
 * SpawnStep per interval, which draws a colour and releases a minion. The step after the planned
 * number ends the wave or brings the boss, and lastMinion then stops all further steps.
 */
#include "game/waves/spawner.hpp"

#include <algorithm>
#include <array>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/turrets/camera_manager.hpp"
#include "game/turrets/gun_controller.hpp"
#include "game/waves/level_plan.hpp"
#include "platform/core/assert.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

using namespace engine;

namespace {

// Indexes into enemy, in the same order as the rows of kMinionColours.
constexpr int kRed = 0;
constexpr int kPurple = 1;
constexpr int kGreen = 2;
constexpr glm::vec3 kReleasePoint{0, -50, 0};
constexpr float kBossInstructionTime = 5;

}  // namespace

void Spawner::Start() {
    GameManager* game = GameManager::instance.get();
    LevelManager* levelManager = LevelManager::instance.get();
    // A level scene holds both managers; without them no wave is set up.
    if (!HUEWARD_ASSERT(game) || !HUEWARD_ASSERT(levelManager)) return;

    const std::vector<TemplateRef>& set = game->stickMan ? enemy2 : enemy1;
    if (set.size() < kSlots)
        Log::Warn("Spawner on \"", gameObject().name, "\": the ", game->stickMan ? "stick-man" : "minion",
                  " template set holds ", set.size(), " templates, ", kSlots, " expected");
    // Grows the list to at least kSlots but never shrinks it; a slot the chosen set doesn't reach
    // becomes null, so nothing from the scene's own list stays in the first kSlots places.
    enemy.resize(std::max<std::size_t>(enemy.size(), kSlots));
    for (std::size_t i = 0; i < kSlots; ++i) enemy[i] = i < set.size() ? set[i] : nullptr;

    // Minions look up this same component by its tag and walk its path, so it is rebuilt here,
    // before Update can release the first of them.
    GameObject* road = FindWithTag("sc");
    sc = road ? road->GetComponent<SplinePathComponent>() : nullptr;
    if (sc)
        sc->path.Rebuild();
    else
        Log::Warn("Spawner on \"", gameObject().name,
                  "\": no object tagged \"sc\" carries a spline path; minions will not walk");

    levelManager->timer = kCountdown;
    spawn = 0.5f;

    // Level and plan are kept for the whole wave: a later change to game->level doesn't switch the
    // plan halfway. startPlan stays null when Start returns early, which is how Update knows that
    // no wave was set up.
    startLevel = game->level;
    startPlan = &PlanFor(startLevel);
    const LevelPlan& plan = *startPlan;
    if (plan.startMoney) game->money = *plan.startMoney;
    LevelManager& lm = *levelManager;
    lm.totalMinion = plan.totalMinion;
    lm.redD = plan.redD;
    lm.purpleD = plan.purpleD;
    lm.greenD = plan.greenD;
    lm.pinkD = plan.pinkD;
}

void Spawner::Update() {
    GameManager* game = GameManager::instance.get();
    LevelManager* levelManager = LevelManager::instance.get();
    if (!game || !levelManager || !startPlan) return;  // reported at Start
    LevelManager& lm = *levelManager;
    const int level = startLevel;

    if (lm.timer <= 0) lm.CloseTimer();
    if (lm.timer >= 5 && lm.timer <= 15 && lm.skipButton) lm.skipButton->SetActive(true);
    if (lm.timer <= 0) {
        // Once set, isReady is not cleared here, so the wave goes on whatever the timer does
        // later; repeatTime keeps the cue and the priming to the first such frame.
        isReady = true;
        if (!repeatTime) {
            repeatTime = true;
            SoundManager::Cue("wave");
            // Primed so that the first spawn step comes in this same frame.
            timer = spawn;
        }
    } else if (lm.getTime && level != 1) {
        lm.timer -= Time::deltaTime();
    }
    // The first level waits for the player to spend on the red turret.
    if (level == 1 && game->money <= 98) lm.timer = -1;

    // A decided level releases nothing more, a boss least of all.
    if (!isReady || lastMinion || lm.isOver || lm.isFail) return;
    // At most one step a frame, and time beyond the interval is dropped: with a 0.5 s interval and
    // 0.2 s frames, a step comes every 0.6 s.
    timer += Time::deltaTime();
    if (timer < spawn) return;
    SpawnStep(*startPlan, lm);
    timer = 0;
    minionCount += 1;
}

void Spawner::SpawnStep(const LevelPlan& plan, const LevelManager& lm) {
    // Compares with the plan's total and not with lm.totalMinion, which falls as minions are
    // counted off. On level 1 the steps at counts 0 to 11 release twelve minions and the one at 12
    // ends the wave. On level 3 the step at 35 brings the boss and falls through to one more
    // release.
    if (minionCount == plan.totalMinion) {
        if (plan.lastStep == LastStep::WaveComplete) {
            lastMinion = true;
            return;
        }
        BossInit();
        if (plan.lastStep == LastStep::Boss) return;
    }
    switch (plan.draw) {
        case WaveDraw::Red:
            Release(kRed);
            break;
        case WaveDraw::RedPurple:
            TwoColourRelease(lm);
            break;
        case WaveDraw::RedPurpleGreen:
            ThreeColourRelease(lm);
            break;
    }
}

void Spawner::TwoColourRelease(const LevelManager& lm) {
    // Red is tested first, so purple is released when both values are used up.
    if (lm.redD <= 0)
        Release(kPurple);
    else if (lm.purpleD <= 0)
        Release(kRed);
    else
        Release(Random::Range(0, 2) == 0 ? kRed : kPurple);
}

// A colour takes part while its value is above zero, and the size of the value doesn't weight the
// draw: 1, 1, 2 makes all three eligible alike. The values are read afresh at each step, and green
// is the fallback when none is left.
void Spawner::ThreeColourRelease(const LevelManager& lm) {
    std::array<int, 3> eligible{};
    int count = 0;
    if (lm.redD > 0) eligible[count++] = kRed;
    if (lm.purpleD > 0) eligible[count++] = kPurple;
    if (lm.greenD > 0) eligible[count++] = kGreen;
    if (count == 0)
        Release(kGreen);
    else if (count == 1)
        Release(eligible[0]);
    else
        Release(eligible[static_cast<std::size_t>(Random::Range(0, count))]);
}

void Spawner::Release(int slot) {
    // A negative slot turns into a huge index here, so the one bounds check covers both ends.
    const auto index = static_cast<std::size_t>(slot);
    if (index >= enemy.size()) return;
    Instantiate(enemy[index], kReleasePoint, transform().rotation());
}

void Spawner::BossInit() {
    // The wave is complete whatever the boss step goes on to do.
    lastMinion = true;
    // Neither instance is checked here, because Update has returned already if one is null. In
    // stick-man mode no boss comes, yet a BossAndMinion plan still makes its extra release after
    // this returns.
    LevelManager& level = *LevelManager::instance;
    if (level.isFail || GameManager::instance->stickMan) return;

    GameObject* boss = Instantiate(Resources::Load("Boss"), kReleasePoint, transform().rotation());
    CameraManager* rig = CameraManager::instance.get();
    if (rig && rig->gunPoint) {
        if (GameObject* gun = Instantiate(Resources::Load("Gun"), rig->gunPoint->transform())) {
            gun->transform().SetLocalEulerAngles({0, 0, 0});
            gun->transform().SetLocalPosition({0, 0, 0});
            if (auto* controller = gun->GetComponent<GunController>()) controller->Construct(boss);
        }
    } else {
        Log::Warn("Spawner: the camera rig has no gun point; the boss comes without the gun");
    }
    level.Tutorial2();
    CloseTutor();
}

void Spawner::CloseTutor() {
    // The level manager is looked up again when the wait ends, since it may be gone by then.
    StartSequence(*this, {Wait(kBossInstructionTime), Do([] {
                              if (LevelManager::instance) LevelManager::instance->CloseTutorial();
                          })});
}
