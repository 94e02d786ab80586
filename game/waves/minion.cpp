#include "game/waves/minion.hpp"

#include <cstdint>
#include <limits>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/haptic.hpp"
#include "game/waves/enemy.hpp"
#include "game/waves/income_ui.hpp"
#include "game/waves/minion_colours.hpp"
#include "game/waves/queen.hpp"
#include "game/waves/stick_man.hpp"
#include "game/waves/walk_cycle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"

using namespace engine;

namespace {

constexpr float kWalkSpeed = 30;
constexpr float kSideways = 2;  // the widest offset from the middle of the path, either way
constexpr glm::vec3 kAbovePath{0, 1, 0};
constexpr glm::vec3 kMarkLift{0, 0.2f, 0};
constexpr glm::vec3 kQueenGrowth{0.1f, 0.1f, 0.1f};
constexpr float kLoseMoneyDelay = 8;

// The death effect lies flat where the minion stood, its label showing what the death paid; the area mark just
// above the ground.
void LeaveRemains(const Transform& at, const MinionColour& colour, int paid) {
    if (GameObject* effect = Instantiate(Resources::Load(colour.deathEffect), at.position(), Euler(-90, 0, 0)))
        ShowIncome(*effect, paid);
    Instantiate(Resources::Load(colour.areaMark), at.position() + kMarkLift, at.rotation());
}

// The lean at a moment of game time: between 1.5 and 7.5 degrees about the forward axis. The same for every minion
// in a frame, so it is found once for the last moment asked.
glm::quat LeanAt(float time) {
    static float lastTime = std::numeric_limits<float>::quiet_NaN();
    static glm::quat lean{1, 0, 0, 0};
    if (FloatBits(time) != FloatBits(lastTime)) {
        lastTime = time;
        lean = AngleAxis(PingPong(time * 30, 6) + 1.5f, kForward);
    }
    return lean;
}

void Earn(int amount) {
    if (GameManager::instance) GameManager::instance->money = SaturatingAdd(GameManager::instance->money, amount);
}

}  // namespace

MinionBase::~MinionBase() {
    if (walkers) walkers->Leave(walker);
}

template <class M>
void Minion<M>::Start(M& m) {
    GameObject* queen = FindByName("NewQueen");
    m.Queen = queen;
    m.queenScript = queen ? queen->GetComponent<::Queen>() : nullptr;
    m.repeat = true;
    m.onWay = true;
    if constexpr (HasWalkCycle<M>) {
        m.skin = m.template GetComponent<SkinnedMeshRenderer>();
        m.blendUp = true;
    }
    GameObject* road = FindWithTag("sc");
    m.sc = road ? road->GetComponent<SplinePathComponent>() : nullptr;
    m.positionX = Random::Range(-kSideways, kSideways);
    m.speed = kWalkSpeed;
    if (!m.walkers) {
        m.walkers = &m.world().template Get<PathWalkers>();
        m.walker = m.walkers->Join();
    }
    if constexpr (HasWalkCycle<M>) {
        m.blendSpeed = static_cast<float>(Random::Range(225, 275));
        m.blendMax = 75;
    }
}

template <class M>
void Minion<M>::Update(M& m) {
    const float dt = Time::deltaTime();
    if constexpr (HasWalkCycle<M>) {
        if (m.skin) m.skin->SetBlendShapeWeight(0, m.blendShape);
        StepWalkCycle(m.blendShape, m.blendUp, m.blendDown, m.blendSpeed, m.blendMax, dt);
    }
    Transform& t = m.transform();
    if (m.onWay) {
        if (!m.sc) return;
        m.distance += m.speed * dt;
        const SplinePath& path = m.sc->path;
        const PathSample* found = m.walkers ? m.walkers->Take(m.walker, path, m.distance, m.pathSpan) : nullptr;
        const PathSample at = found ? *found : path.Evaluate(path.Travel(0, m.distance), m.pathSpan);
        if (m.walkers) m.walkers->Walked(m.walker, path, m.distance, m.speed, m.pathSpan);
        t.SetPosition(at.position + at.right * m.positionX + kAbovePath);
        t.SetRotation(at.rotation * LeanAt(Time::time()));
    }
    if (m.isOver) {
        if (!m.Queen) return;
        t.SetPosition(MoveTowards(t.position(), m.Queen->transform().position(), m.speed * dt));
    }
    if (LevelManager::instance && LevelManager::instance->isOver) Kill(m);
}

template <class M>
void Minion<M>::Touch(M& m, GameObject& other) {
    if (other.CompareTag("Destroyer")) Destroy(m.gameObject());
    if (other.CompareTag("EndTrigger")) {
        m.onWay = false;
        m.isOver = true;
        if (GameManager::instance && GameManager::instance->killAll && LevelManager::instance)
            LevelManager::instance->hitAll = true;
    }
    if (IsBallTag(other.tag)) {
        const MinionColour* colour = FindMinionColour(m.gameObject().tag);
        if (colour && other.CompareTag(colour->ballTag)) {
            // Only the removal that counts the minion pays: a second projectile in the same frame finds it counted.
            if (m.repeat) {
                LeaveRemains(m.transform(), *colour, colour->killReward);
                Earn(colour->killReward);
            }
            Destroy(other);
            CountAndRemove(m);
        }
        Haptic::MediumTaptic();
    }
    if (other.CompareTag("Queen")) {
        if (m.Queen) m.Queen->transform().SetLocalScale(m.Queen->transform().localScale() + kQueenGrowth);
        CountAndRemove(m);
    }
}

template <class M>
void Minion<M>::Kill(M& m) {
    const MinionColour* colour = FindMinionColour(m.gameObject().tag);
    // A minion already counted off in this frame (killed, or at the queen) pays nothing more.
    if (colour && m.repeat) {
        LeaveRemains(m.transform(), *colour, kLevelOverReward);
        Earn(kLevelOverReward);
    }
    CountAndRemove(m);
}

template <class M>
void Minion<M>::LoseMoney(M& m) {
    if (const MinionColour* colour = FindMinionColour(m.gameObject().tag); colour && GameManager::instance) {
        int& money = GameManager::instance->money;
        // Money stops at zero: a charge of 15 against 10 leaves 0, not -5.
        money = money < colour->charge ? 0 : money - colour->charge;
    }
    Destroy(m.gameObject(), kLoseMoneyDelay);
}

// However many removals reach a minion before it is gone, the wave counts it once.
template <class M>
void Minion<M>::CountAndRemove(M& m) {
    if (m.repeat) {
        if (LevelManager::instance) LevelManager::instance->totalMinion -= 1;
        m.repeat = false;
    }
    Destroy(m.gameObject());
}

// The template bodies are visible only in this source file, so each minion type needs its
// instantiation here or its callers will not link.
template struct Minion<Enemy>;
template struct Minion<StickMan>;
