/*
 * Runs the boss in phases held by onWay and isOver. While onWay is set, Update places the boss on
 * the path by the distance walked; the end trigger clears it and sets isOver, and Update then
 * moves the boss at the queen. Shots only lower health: Update notices the death and reports the
 * win, while touching the queen reports the loss. Start has to come first, as it looks up queen
 * and path and takes speed and health from the level's plan.
 */
#include "game/waves/boss.hpp"

#include <string_view>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/turrets/camera_manager.hpp"
#include "game/waves/health_bar.hpp"
#include "game/waves/level_plan.hpp"
#include "game/waves/queen.hpp"
#include "game/waves/walk_cycle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"

using namespace engine;

namespace {

constexpr glm::vec3 kAbovePath{0, 1, 0};
// The boss heads for a point this far below the queen object, at a fixed speed whatever its path speed.
constexpr glm::vec3 kBelowQueen{0, -9.5f, 0};
constexpr float kApproachSpeed = 20;
constexpr float kLeapHeight = 25;
constexpr float kLeapRise = 1.25f;
constexpr float kLeapFall = 1;

void Leave(std::string_view effect, glm::vec3 at) { Instantiate(Resources::Load(effect), at, Euler(-90, 0, 0)); }

}  // namespace

void Boss::Start() {
    GameObject* queen = FindByName("NewQueen");
    Queen = queen;
    // Inside Boss the member Queen hides the class of that name, hence the leading colons.
    queenScript = queen ? queen->GetComponent<::Queen>() : nullptr;
    onWay = true;
    skin = GetComponent<SkinnedMeshRenderer>();
    blendUp = true;
    GameObject* road = FindWithTag("sc");
    sc = road ? road->GetComponent<SplinePathComponent>() : nullptr;
    positionX = 0;
    blendSpeed = 250;
    blendMax = 75;
    // Strength follows the level itself, by level mod 3.
    const LevelPlan& plan = PlanFor(GameManager::instance ? GameManager::instance->level : 0);
    speed = plan.bossSpeed;
    health = plan.bossHealth;
    maxHealth = static_cast<float>(health);
}

void Boss::Update() {
    const float dt = Time::deltaTime();
    if (skin) skin->SetBlendShapeWeight(0, blendShape);
    StepWalkCycle(blendShape, blendUp, blendDown, blendSpeed, blendMax, dt);

    Transform& t = transform();
    if (onWay) {
        if (!sc) return;
        distance += speed * dt;
        const SplinePath& path = sc->path;
        const PathSample at = path.Evaluate(path.Travel(0, distance));
        t.SetPosition(at.position + at.right * positionX + kAbovePath);
        // The sway runs between 1.5 and 7.5 and back in 0.4 seconds: at time 0.3 the product is 9,
        // which folds back to 3 and gives 4.5.
        const float lean = PingPong(Time::time() * 30, 6) + 1.5f;
        t.SetRotation(at.rotation * AngleAxis(lean, kForward));
    }
    if (isOver && Queen)
        t.SetPosition(MoveTowards(t.position(), Queen->transform().position() + kBelowQueen, kApproachSpeed * dt));

    LevelManager* level = LevelManager::instance.get();
    // isDead lets the death count once, and bars a win after the boss has reached the queen, which
    // sets it too.
    if (!isDead && health <= 0) {
        Leave("BossDead", t.position());
        SoundManager::Cue("boss-death");
        isDead = true;
        if (level) level->Success();
        Destroy(gameObject());
    }
    // A level decided otherwise freezes the boss where it walks; one already past the end trigger keeps coming.
    if (level && (level->isFail || level->isOver)) {
        blendSpeed = 0;
        speed = 0;
        onWay = false;
    }
}

void Boss::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    LevelManager* level = LevelManager::instance.get();
    if (object.CompareTag("EndTrigger")) {
        if (GameManager::instance && GameManager::instance->jumpToQueen) {
            if (CameraManager::instance) CameraManager::instance->FindPos();
            if (level) level->jumpOnQueen = true;
            onWay = false;
            isOver = true;
            // Touching the end trigger again must not start a second leap over the first.
            if (!repeat) {
                repeat = true;
                Transform& t = transform();
                TweenPosition(t, Axis::Y, t.position().y + kLeapHeight, kLeapRise).OnComplete([&t] {
                    // The fall is measured from the height at the end of the rise, not from the
                    // take-off, as Update's move toward the queen changes the position meanwhile.
                    TweenPosition(t, Axis::Y, t.position().y - kLeapHeight, kLeapFall);
                });
            }
        } else {
            onWay = false;
            isOver = true;
        }
    }
    if (object.CompareTag("Queen")) {
        Leave("QueenDead", transform().position());
        Destroy(object);
        Leave("BossDead", transform().position());
        isDead = true;
        if (level) {
            level->Fail(FailCause::BossReachedQueen);
            level->isOver = true;
            if (level->bossSplash) level->bossSplash->SetActive(true);
        }
        Destroy(gameObject());
    }
}

// Health may drop below 0 when several shots land before the next Update, which is why the test
// there is for 0 or less.
void Boss::TakeDamage() {
    health -= 1;
    // The float maxHealth keeps the fraction: 30 left of 40 gives 0.75.
    if (healthBar) healthBar->SetSlider(static_cast<float>(health) / maxHealth);
}
