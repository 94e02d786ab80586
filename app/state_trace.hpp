// `hueward sim --state-trace FILE`: after every frame of a level, a hash of what the per-frame trace leaves out and
// the turrets' rules decide: every turret's reload and queue (and its grow time) and every projectile's place,
// target, release and speed. Two builds whose lines match took the same minions in the same frames.
#pragma once

#include <cstdint>
#include <ostream>
#include <unordered_map>

#include "app/simulator.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class StateTracer final : public SimHooks {
public:
    explicit StateTracer(std::ostream& out) : out_(out) {}

    // Writes {"level", "run", "frame", "turrets", "projectiles", "hash"}: the counts and the hash of the frame's state.
    bool AfterFrame(int run, int frame, HeadlessSession& session) override;

private:
    // A play object by its place among them in the world's creation order, which builds that play the same share; -1 for
    // none.
    std::int64_t Identity(const engine::GameObject* object) const;

    std::ostream& out_;
    std::unordered_map<const engine::GameObject*, std::int64_t> places_;
};

}  // namespace app
