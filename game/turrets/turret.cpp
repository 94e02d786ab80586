/*
 * Runs the behaviour shared by all turret components as static functions over a component t, with
 * the differences between colours settled at compile time from T::kColour. Range events fill and
 * clear a queue of four target slots, and Update advances the reload clock, fires at the head and
 * moves the queue up when the head is empty or over. The last projectile fired stays in
 * t.fireScript, through which the end of its grow releases it. Raze mode and the kill-all volley
 * are polled every frame, each behind a latch so that it acts once.
 */
#include "game/turrets/turret.hpp"

#include <cstddef>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/turrets/fire_script.hpp"
#include "game/turrets/green_tower.hpp"
#include "game/turrets/pink_tower.hpp"
#include "game/turrets/purple_tower.hpp"
#include "game/turrets/tower_script.hpp"
#include "game/waves/enemy.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/core/world.hpp"

using namespace engine;

namespace {

constexpr float kSpinSpeed = 120;    // degrees a second about the turret's own vertical axis
constexpr float kVolleySpeed = 150;  // scene units a second
constexpr float kClosingDelay = 0.5f;
// Keeps the level's own money judge from acting after the closing sequence has won the level.
constexpr int kClosedTotal = 100;
constexpr int kHintShot = 3;
constexpr float kRazeDelay = 0.25f;
constexpr glm::vec3 kWreckLift{0, 2, 0};
constexpr float kFooterHalfPulse = 0.5f;  // seconds growing, then as many shrinking
constexpr glm::vec3 kFooterRest{1, 1, 1};

// An empty reference is skipped, so a turret without a footer or barrel parts needs no check at
// the call.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Deactivated and at once activated again: the barrel's flash of a shot.
void Flash(const Ref<GameObject>& part) {
    Show(part, false);
    Show(part, true);
}

// Gives nullptr for an empty slot as well as for an object without an Enemy, so callers test one
// result for both.
Enemy* EnemyOf(const Ref<GameObject>& minion) { return minion ? minion->GetComponent<Enemy>() : nullptr; }

// Without a GameManager nothing waits, and minions are queued as usual.
bool KillAllWaits() { return GameManager::instance && GameManager::instance->killAll; }

bool RazeMode() { return BuildTurret::instance && BuildTurret::instance->RazeMode; }

// The clone of a projectile template at a muzzle, and its projectile component (nullptr when the template has none).
FireScript* Shoot(std::string_view projectile, glm::vec3 position, glm::quat rotation, GameObject*& shot) {
    // The clone and its component are handed back separately, so Fire can tell a shot that was not
    // made from one that merely has no FireScript.
    shot = Instantiate(Resources::Load(projectile), position, rotation);
    return shot ? shot->GetComponent<FireScript>() : nullptr;
}

}  // namespace

// Pointers to the slots themselves, head first, so that Enter and Exit can go by index and still
// write to the turret's own members.
template <class T>
std::array<Ref<GameObject>*, 4> Turret<T>::Queue(T& t) {
    return {&t.target, &t.target2, &t.target3, &t.target4};
}

template <class T>
void Turret<T>::Start(T& t) {
    // The clock starts part-way: a red turret starts at 1 and needs 2, so its first shot can come
    // after one second, while pink starts at 2 and needs 0.5, so it fires as soon as it has a
    // head.
    t.reload = T::kColour.startReload;
    if constexpr (T::kColour.release != Release::AtOnce) t.cast = 1;
    // True arms the footer from the first frame. False keeps it hidden in a turret built during
    // raze mode until that mode has been off for a frame.
    t.razeRepeat = T::kColour.startRazeLatch;
    GameObject* manager = FindByName("BuildManager");
    t.buildTurret = manager ? manager->GetComponent<BuildTurret>() : nullptr;
}

template <class T>
void Turret<T>::Update(T& t) {
    constexpr const TurretColour& colour = T::kColour;
    const float dt = Time::deltaTime();
    // The clock also runs while there is no target, so a minion that arrives after a long pause is
    // shot at without a further wait.
    t.reload += dt;
    if constexpr (colour.spins) t.transform().Rotate({0, kSpinSpeed * dt, 0});

    // The volley comes before the ordinary shot and leaves the last minion it aimed at as the
    // head, which the steps below then work with in the same frame.
    if constexpr (colour.volley != Volley::None)
        if (LevelManager::instance && LevelManager::instance->hitAll && !t.repeat) FireVolley(t);

    // Enter, Stay and the first-occupied move-up set a head without its enemyScript, so it is
    // looked up here, ahead of the isOver test below.
    if constexpr (colour.headScriptEveryFrame)
        if (t.target) t.enemyScript = EnemyOf(t.target);

    if (t.target) {
        if constexpr (!colour.spins) t.transform().LookAt(t.target->transform().position());
        if (t.reload >= colour.shotReload) {
            // The clock restarts and the shot is counted even if Fire returned early for want of a
            // muzzle or a template.
            Fire(t);
            t.reload = 0;
            if constexpr (colour.levelOneHint) CountShot(t);
        }
    } else {
        MoveUpToEmptyHead(t);
    }
    // Tested after the shot and once a frame: two finished minions in a row are dropped on two
    // successive frames.
    if (t.enemyScript && t.enemyScript->isOver) MoveUp(t);

    RazeFooterStep(t);
}

// Entry appends to a filled prefix only: a full queue, or one with a gap before an occupied slot, takes nobody.
template <class T>
void Turret<T>::Enter(T& t, GameObject& other) {
    if (!other.CompareTag(T::kColour.colour->minionTag)) return;
    if (T::kColour.refusesWhileKillAll && KillAllWaits()) return;
    if (const int free = t.FreeSlot(); free >= 0) *Queue(t)[static_cast<std::size_t>(free)] = other;
}

// Serves minions for which no new entry event comes, such as one turned away by a full queue that
// has since emptied. A single occupied slot is enough to keep it out.
template <class T>
void Turret<T>::Stay(T& t, GameObject& other) requires(T::kColour.takesFromInside) {
    if (t.target || t.target2 || t.target3 || t.target4) return;
    if (!other.CompareTag(T::kColour.colour->minionTag)) return;
    if (T::kColour.refusesWhileKillAll && KillAllWaits()) return;
    t.target = other;
}

template <class T>
void Turret<T>::Exit(T& t, GameObject& other) {
    const auto queue = Queue(t);
    // The slot is only cleared, and the others stay where they are; Update fills an empty head
    // later. With exitSlots at 3, slots 0 to 2 are searched.
    for (int i = 0; i < T::kColour.exitSlots; ++i) {
        Ref<GameObject>& slot = *queue[static_cast<std::size_t>(i)];
        if (slot.get() == &other) {
            slot.Reset();
            return;
        }
    }
}

// Drops the head and shifts the rest by one: A, B, C, empty becomes B, C, empty, empty. Copying
// from the front reads each slot before it is overwritten.
template <class T>
void Turret<T>::MoveUp(T& t) {
    t.target = t.target2;
    t.target2 = t.target3;
    t.target3 = t.target4;
    t.target4.Reset();
    t.enemyScript = EnemyOf(t.target);
}

template <class T>
void Turret<T>::MoveUpToEmptyHead(T& t) {
    // The head is already empty here, so the shift in MoveUp loses no minion.
    if constexpr (T::kColour.moveUp == MoveUp::FromSecond) {
        if (t.target2) MoveUp(t);
    } else if (t.target2) {
        t.target = t.target2;
        t.target2 = t.target3;
        t.target3 = t.target4;
        t.target4.Reset();
    } else if (t.target3) {
        // The new head also stays in the second slot.
        t.target = t.target3;
        t.target2 = t.target3;
        t.target3 = t.target4;
        t.target4.Reset();
    } else if (t.target4) {
        t.target = t.target2 = t.target3 = t.target4;
        t.target4.Reset();
    }
}

template <class T>
void Turret<T>::Fire(T& t) {
    constexpr const TurretColour& colour = T::kColour;
    Transform& self = t.transform();
    // The muzzles are child objects, so their order under the turret matters: child 0 is the first
    // muzzle and child 1 the second.
    if (self.childCount() == 0) return;
    const Transform& first = self.GetChild(0);
    glm::vec3 muzzle = first.position();
    if constexpr (colour.muzzle == Muzzle::Alternating) {
        // left starts false, so the first shot leaves from the second muzzle and flashes
        // rightPart. A turret with one child fires both from that child, and the rotation is the
        // first child's either way.
        if (t.left) {
            t.left = false;
            Flash(t.leftPart);
        } else {
            if (self.childCount() > 1) muzzle = self.GetChild(1).position();
            t.left = true;
            Flash(t.rightPart);
        }
    }
    GameObject* shot = nullptr;
    FireScript* script = Shoot(colour.colour->projectileTemplate, muzzle, first.rotation(), shot);
    if (!shot) return;
    SoundManager::Cue(colour.shotSound);
    if constexpr (colour.muzzle == Muzzle::OnTurret) shot->transform().SetParent(&self, true);
    // Stored even when null, so that the end of an earlier grow finds nothing to release rather
    // than an older projectile.
    t.fireScript = script;
    if (!script) return;
    if constexpr (colour.release != Release::GrowThenAim) script->target = t.target;
    if constexpr (colour.release != Release::AtOnce) Grow(t, *shot);
}

// The grow's end acts on the projectile fired last, which need not be the one that grew.
template <class T>
void Turret<T>::Grow(T& t, GameObject& shot) requires(T::kColour.release != Release::AtOnce) {
    // The callback holds a Ref instead of t itself, because the turret can be razed while its
    // projectile is still growing; it then does nothing.
    TweenScale(shot.transform(), T::kColour.growScale, t.cast).OnComplete([turret = Ref<T>(t)] {
        if (!turret) return;
        if constexpr (T::kColour.release == Release::GrowThenAim)
            ChangeEnemy(*turret);
        else
            HealthController(*turret);
    });
}

template <class T>
void Turret<T>::ChangeEnemy(T& t) requires(T::kColour.release == Release::GrowThenAim) {
    // The head is read now, a second after the shot, so it may be another minion than the one
    // fired at, or none.
    if (t.fireScript) {
        t.fireScript->target = t.target;
        t.fireScript->isReady = true;
    }
    t.cast = 1;
}

// Touches no health: the target was set in Fire, so only the release is left to do.
template <class T>
void Turret<T>::HealthController(T& t) requires(T::kColour.release == Release::AimThenGrow) {
    if (t.fireScript) t.fireScript->isReady = true;
    t.cast = 1;
}

// The third ordinary shot of a red turret on level 1 shows the tutorial hint, once a level.
template <class T>
void Turret<T>::CountShot(T& t) requires(T::kColour.levelOneHint) {
    t.killCount += 1;
    LevelManager* level = LevelManager::instance.get();
    // The count is compared for equality, so each turret gets one chance, at its third shot.
    // firstBlood lives in the level and keeps a second red turret from showing the hint again.
    if (t.killCount != kHintShot || !level || level->firstBlood) return;
    if (!GameManager::instance || GameManager::instance->level != 1) return;
    if (GameObject* layout = FindByName("level-1(Clone)"); layout && layout->transform().childCount() > 0)
        layout->transform().GetChild(0).gameObject().SetActive(true);
    level->firstBlood = true;
    if (level->hand.size() > 2) Show(level->hand[2], true);
}

// One fast shot from the first muzzle at every minion of the colour, none of them grown or held back.
template <class T>
void Turret<T>::FireVolley(T& t) requires(T::kColour.volley != Volley::None) {
    // The list is gathered from the whole world, not from the queue or the range, and is complete
    // before the first projectile is instantiated, which keeps new objects out of the walk.
    t.allEnemy.clear();
    t.world().ForEachWithTag(T::kColour.colour->minionTag, [&](GameObject& minion) { t.allEnemy.emplace_back(minion); });
    Transform& self = t.transform();
    for (const Ref<GameObject>& minion : t.allEnemy) {
        t.target = minion;
        if (self.childCount() == 0) continue;
        const Transform& first = self.GetChild(0);
        GameObject* shot = nullptr;
        FireScript* script = Shoot(T::kColour.colour->projectileTemplate, first.position(), first.rotation(), shot);
        t.fireScript = script;
        if (!script) continue;
        script->target = t.target;
        script->speed = kVolleySpeed;
    }
    // The volley's shots leave together: one sound for them all.
    if (!t.allEnemy.empty()) SoundManager::Cue(T::kColour.shotSound);
    // Set even when no minion was found, so an empty volley is not tried again on the next frame.
    t.repeat = true;
    if constexpr (T::kColour.volley == Volley::FireThenClose) KillThemAll(t);
}

template <class T>
void Turret<T>::KillThemAll(T& t) requires(T::kColour.volley == Volley::FireThenClose) {
    StartSequence(t, {Wait(kClosingDelay), Do([] {
                          // The level is looked up when the delay ends, not when it starts, so one
                          // that has gone in the meantime is simply left alone.
                          LevelManager* level = LevelManager::instance.get();
                          if (!level) return;
                          level->isOver = true;
                          level->Success();
                          level->totalMinion = kClosedTotal;
                      })});
}

template <class T>
void Turret<T>::RazeFooterStep(T& t) {
    const bool razeMode = RazeMode();
    // razeRepeat is the latch: it lets this branch run on the first frame of raze mode only, and
    // the branch below arms it again once the mode is off.
    if (razeMode && t.razeRepeat) {
        Show(t.razeFooter, true);
        t.razeRepeat = false;
        // A new entry into raze mode restarts the one pulse rather than adding a second.
        StopSequence(t.footerPulse);
        // Stopping the sequence leaves the scale tween of the current half running, so that is
        // ended too before FooterHigh starts a new one on the same transform.
        if (t.razeFooter) Tweens::Kill(&t.razeFooter->transform());
        FooterHigh(t);
    } else if (!razeMode) {
        // A pulse already started goes on while the footer is hidden, until the next entry stops
        // it.
        Show(t.razeFooter, false);
        t.razeRepeat = true;
    }
}

template <class T>
void Turret<T>::FooterHigh(T& t) {
    if (t.razeFooter) TweenScale(t.razeFooter->transform(), T::kColour.footerPulse, kFooterHalfPulse);
    // The two halves start each other in turn, one full pulse a second. Each stores its own
    // sequence in footerPulse, so the stop in RazeFooterStep reaches whichever half is waiting.
    // The step holds t by reference, so it must not run after the turret is gone.
    t.footerPulse = StartSequence(t, {Wait(kFooterHalfPulse), Do([&t] { FooterLow(t); })});
}

template <class T>
void Turret<T>::FooterLow(T& t) {
    if (t.razeFooter) TweenScale(t.razeFooter->transform(), kFooterRest, kFooterHalfPulse);
    t.footerPulse = StartSequence(t, {Wait(kFooterHalfPulse), Do([&t] { FooterHigh(t); })});
}

template <class T>
void Turret<T>::Raze(T& t) {
    // Returns at once; the turret goes on aiming and firing until the delay is over.
    WaitRaze(t);
}

// The slot clean-up of the build controller's raze, without refund: the build spot can be built on again.
template <class T>
void Turret<T>::WaitRaze(T& t) {
    StartSequence(t, {Wait(kRazeDelay), Do([&t] {
                          const Transform& self = t.transform();
                          // The wreck is placed first, while the turret's position and rotation
                          // can still be read.
                          Instantiate(Resources::Load(T::kColour.colour->wreck), self.position() + kWreckLift, self.rotation());
                          SoundManager::Cue("raze");
                          BuildTurret* slots = BuildTurret::instance.get();
                          int found = -1;
                          if (slots)
                              for (std::size_t i = 0; i < slots->turrets.size(); ++i)
                                  if (slots->turrets[i].get() == &t.gameObject()) found = static_cast<int>(i);
                          // A turret in no slot only goes: another turret's slot is never touched.
                          if (found < 0) {
                              Destroy(t.gameObject());
                              return;
                          }
                          slots->selectedTurret = found;
                          // The index was found in the slots of BuildTurret::instance but is used
                          // on the turret's own controller when it has one, so each list is
                          // checked for length before use.
                          BuildTurret& build = t.buildTurret ? *t.buildTurret : *slots;
                          const auto i = static_cast<std::size_t>(found);
                          if (i < build.turrets.size()) Destroy(build.turrets[i].get());
                          if (i < build.rayTarget.size()) Destroy(build.rayTarget[i].get());
                          // Entry i of turrets, rayTarget and area belongs to one build spot, so
                          // the same index clears the turret and its selection target and shows
                          // the spot again.
                          if (i < build.area.size()) Show(build.area[i], true);
                      })});
}

// Instantiated operation by operation rather than as whole classes: clang 14 would also instantiate the members
// whose constraints a colour does not meet.
#define HUEWARD_TURRET_OPERATIONS(T)                        \
    template void Turret<T>::Start(T&);                     \
    template void Turret<T>::Update(T&);                    \
    template void Turret<T>::Enter(T&, GameObject&);        \
    template void Turret<T>::Exit(T&, GameObject&);         \
    template void Turret<T>::Raze(T&);
// A further turret class needs its own line here, since the definitions are visible in this source
// only. Stay is instantiated separately, for the colours whose row sets takesFromInside.
HUEWARD_TURRET_OPERATIONS(TowerScript)
HUEWARD_TURRET_OPERATIONS(PurpleTower)
HUEWARD_TURRET_OPERATIONS(GreenTower)
HUEWARD_TURRET_OPERATIONS(PinkTower)
#undef HUEWARD_TURRET_OPERATIONS
template void Turret<GreenTower>::Stay(GreenTower&, GameObject&);
template void Turret<PinkTower>::Stay(PinkTower&, GameObject&);
