#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"

namespace {

using namespace engine;

// What a game component does with trigger callbacks, at the least: it hears them.
class Listener : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnTriggerExit(Collider&) override { ++heard; }
    long heard = 0;
};

// A wave on flat ground, as dense whatever its size: in every ten colliders six walking capsules, two
// crates, one small projectile trigger and one turret-range trigger a few units across; all of them move.
// Crowded, the same kinds stand closer and one in fifty is a range that holds a third of the field, as turret ranges
// hold a crowd on the road: about seventy pairs touch per collider; the ranges stand still.
enum class Spread { Wave, Crowd };

class Field {
public:
    explicit Field(int count, Spread spread = Spread::Wave)
        : side_((spread == Spread::Crowd ? 0.6f : 3.0f) * std::sqrt(static_cast<float>(count))) {
        std::mt19937 random(23);
        std::uniform_real_distribution<float> unit(0, 1);
        const bool crowd = spread == Spread::Crowd;
        for (int i = 0; i < count; ++i) {
            GameObject& object = world_.CreateObject(std::to_string(i));
            float lift = 0;
            bool still = false;
            if (crowd ? i % 50 == 0 : i % 10 == 0) {
                auto& range = object.AddComponent<SphereCollider>();
                range.radius = crowd ? kCrowdRange * side_ : 2 + unit(random);
                range.isTrigger = true;
                still = crowd;
            } else if (i % 10 == 1) {
                auto& projectile = object.AddComponent<SphereCollider>();
                projectile.radius = 0.2f;
                projectile.isTrigger = true;
                lift = 1;
            } else if (i % 10 == 2 || i % 10 == 3) {
                object.AddComponent<BoxCollider>();
                lift = 0.5f;
            } else {
                auto& walker = object.AddComponent<CapsuleCollider>();
                walker.radius = 0.3f + 0.2f * unit(random);
                walker.height = 1.8f;
                lift = 0.9f;
            }
            object.AddComponent<Listener>();
            object.transform().SetPosition({unit(random) * side_, lift, unit(random) * side_});
            object.transform().SetEulerAngles({0, unit(random) * 360, 0});
            const glm::vec3 velocity = glm::vec3(unit(random) - 0.5f, 0, unit(random) - 0.5f) * 0.2f;
            if (still) continue;
            objects_.push_back(&object);
            velocities_.push_back(velocity);
        }
    }

    void Move() {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            Transform& t = objects_[i]->transform();
            glm::vec3 p = t.position() + velocities_[i];
            // Only the velocity turns round; the position past the edge is still set, and the next
            // Move takes the collider back. With a side of 30, x = 29.95 moving at 0.1 goes to
            // 30.05 and then to 29.95 again.
            if (p.x < 0 || p.x > side_) velocities_[i].x = -velocities_[i].x;
            if (p.z < 0 || p.z > side_) velocities_[i].z = -velocities_[i].z;
            t.SetPosition(p);
        }
    }

    World& world() { return world_; }
    float side() const { return side_; }

private:
    static constexpr float kCrowdRange = 0.38f;  ///< of the side: a range holds about a third of the field
    World world_;
    float side_;
    // Entry i here moves by entry i of velocities_, so the two must grow together. The world owns
    // the objects.
    std::vector<GameObject*> objects_;
    std::vector<glm::vec3> velocities_;
};

// One physics stage: placing every collider, the broadphase, the exact tests, and telling the pairs.
void TriggerPairing(benchmark::State& state, Spread spread) {
    Field field(static_cast<int>(state.range(0)), spread);
    Physics& physics = field.world().Get<Physics>();
    physics.OnPhysics();
    for (auto _ : state) {
        field.Move();
        const auto start = std::chrono::steady_clock::now();
        physics.OnPhysics();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["touching"] = static_cast<double>(physics.touchingPairCount());
    state.counters["touching_per_collider"] =
        static_cast<double>(physics.touchingPairCount()) / static_cast<double>(state.range(0));
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_TriggerPairing(benchmark::State& state) { TriggerPairing(state, Spread::Wave); }
void BM_TriggerPairingCrowded(benchmark::State& state) { TriggerPairing(state, Spread::Crowd); }
BENCHMARK(BM_TriggerPairing)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPairingCrowded)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A tap: one ray from a camera above the field down through a random point of it.
void BM_Raycast(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    Physics& physics = field.world().Get<Physics>();
    physics.OnPhysics();
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Ray> rays;
    const glm::vec3 camera{field.side() * 0.5f, 40, -20};
    // The rays are made beforehand, so the loop times the cast and not the random numbers or the
    // normalising. The loop goes round these 256 for as many iterations as it is given.
    for (int i = 0; i < 256; ++i) {
        const glm::vec3 target{unit(random) * field.side(), 0, unit(random) * field.side()};
        rays.push_back({camera, glm::normalize(target - camera)});
    }
    std::size_t next = 0;
    long hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += physics.Cast(rays[next], hit) ? 1 : 0;
        next = (next + 1) % rays.size();
        benchmark::DoNotOptimize(hit);
    }
    // The share of casts that hit something, from 0 to 1. It tells whether two runs are
    // comparable, as a hit and a miss may cost differently.
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(10000);

}  // namespace
