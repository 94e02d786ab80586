/*
 * Boils the play state after each frame down to one hash and writes it as a line of JSON. A first
 * walk over the world's objects numbers those that belong to play; a second feeds the fields of
 * turrets and projectiles into the hash and names the objects they aim at by those numbers. The
 * numbering must be complete before hashing starts, because a turret may aim at a minion that
 * stands later in the world's list.
 */
#include "app/state_trace.hpp"

#include <cstdio>

#include "game/flow/game_manager.hpp"
#include "game/turrets/fire_script.hpp"
#include "game/turrets/green_tower.hpp"
#include "game/turrets/pink_tower.hpp"
#include "game/turrets/turret_component.hpp"
#include "game/waves/boss.hpp"
#include "game/waves/minion.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

namespace app {
namespace {

// FNV-1a over 64-bit words: every field is hashed by its bits, so that a float that differs in its last bit differs.
class Hash {
public:
    // Takes the bytes by shifting, lowest first, so the result does not depend on the machine's
    // byte order.
    void Add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= (word >> (8 * i)) & 0xff;
            value_ *= 0x100000001b3ull;
        }
    }
    void Add(std::int64_t word) { Add(static_cast<std::uint64_t>(word)); }
    void Add(float value) { Add(std::uint64_t{engine::FloatBits(value)}); }
    void Add(bool value) { Add(std::uint64_t{value ? 1u : 0u}); }
    void Add(glm::vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Turrets, minions, the boss and projectiles: the objects whose order is play. The interface's own objects (labels,
// rings, panels) are left out, so that a new one of them does not renumber the rest.
bool IsPlay(const engine::GameObject& object) {
    return object.GetComponent<TurretComponent>() || object.GetComponent<MinionBase>() || object.GetComponent<Boss>() ||
           object.GetComponent<FireScript>();
}

}  // namespace

// Addresses differ from run to run, so objects enter the hash by number. An object that was not
// numbered this frame gives -2, which keeps it apart from an empty target.
std::int64_t StateTracer::Identity(const engine::GameObject* object) const {
    if (!object) return -1;
    const auto found = places_.find(object);
    return found == places_.end() ? -2 : found->second;
}

bool StateTracer::AfterFrame(int run, int frame, HeadlessSession& session) {
    const engine::World& world = session.world();
    places_.clear();
    std::int64_t place = 0;
    // Only play objects use up a number: a turret, a label and a minion in that order give 0, none
    // and 1.
    for (const auto& object : world.objects())
        if (IsPlay(*object)) places_.emplace(object.get(), place++);

    Hash hash;
    int turrets = 0;
    int projectiles = 0;
    for (const auto& object : world.objects()) {
        if (const auto* turret = object->GetComponent<TurretComponent>()) {
            ++turrets;
            hash.Add(Identity(object.get()));
            hash.Add(turret->reload);
            // An empty slot still adds its -1, so a target that moves from the first slot to the
            // second changes the hash.
            for (const auto* slot : {&turret->target, &turret->target2, &turret->target3, &turret->target4})
                hash.Add(Identity(slot->get()));
            if (const auto* green = object->GetComponent<GreenTower>()) hash.Add(green->cast);
            if (const auto* pink = object->GetComponent<PinkTower>()) hash.Add(pink->cast);
        }
        if (const auto* shot = object->GetComponent<FireScript>()) {
            ++projectiles;
            hash.Add(Identity(object.get()));
            hash.Add(object->transform().position());
            hash.Add(Identity(shot->target.get()));
            hash.Add(shot->isReady);
            hash.Add(shot->speed);
        }
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.value()));
    const int level = GameManager::instance ? GameManager::instance->level : 0;
    out_ << "{\"level\":" << level << ",\"run\":" << run << ",\"frame\":" << frame << ",\"turrets\":" << turrets
         << ",\"projectiles\":" << projectiles << ",\"hash\":\"" << hex << "\"}\n";
    // Tracing only watches; it does not stop a run.
    return true;
}

}  // namespace app
