#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/overlap.hpp"
#include "platform/core/log.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

// Every side of every trigger pair, as its object has heard it: enter adds, exit removes.
using Heard = std::set<std::pair<const Collider*, const Collider*>>;

// Checks that each callback makes sense against what its object heard before, and writes it down.
class PairTracker : public Component {
public:
    PairTracker(Heard& heard, CallLog& log) : heard_(&heard), log_(&log) {}

    void OnTriggerEnter(Collider& other) override {
        EXPECT_TRUE(heard_->insert({Own(), &other}).second) << Line("Enter", other) << " twice";
        log_->push_back(Line("Enter", other));
    }
    void OnTriggerStay(Collider& other) override {
        EXPECT_TRUE(heard_->count({Own(), &other})) << Line("Stay", other) << " without an enter";
        log_->push_back(Line("Stay", other));
    }
    void OnTriggerExit(Collider& other) override {
        EXPECT_EQ(heard_->erase({Own(), &other}), 1u) << Line("Exit", other) << " without an enter";
        log_->push_back(Line("Exit", other));
    }
    // An inactive object hears nothing, so it forgets what it was in.
    void Forget() {
        // Only this object's own side goes. The other side's entry stays until that side hears its
        // exit, so a missing exit still shows up in the comparison.
        std::erase_if(*heard_, [&](const auto& side) { return side.first == Own(); });
    }

private:
    // Make gives each object one collider, so the object's collider names its side without
    // ambiguity.
    const Collider* Own() const { return gameObject().GetComponent<Collider>(); }
    std::string Line(const char* moment, const Collider& other) const {
        return gameObject().name + "." + moment + "(" + other.gameObject().name + ")";
    }
    Heard* heard_;
    CallLog* log_;
};

// A crowd of colliders that move, switch off and on, go and come, frame after frame. After every frame
// the pairs heard must be exactly those that trying every two colliders finds. One in four stands: it moves far
// less often than the rest (but every frame when carried) and, with markStatic, is a static collider.
class RandomScene {
public:
    explicit RandomScene(unsigned seed, bool markStatic = false) : random_(seed), markStatic_(markStatic) {
        for (int i = 0; i < 8; ++i) carriers_.push_back(&world_.CreateObject("carrier"));
        for (int i = 0; i < 120; ++i) Make();
    }

    CallLog Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Stir();
            world_.Frame(0.25f);
            // A destroyed object still hears its last frame; what it heard goes with it.
            std::erase_if(heard_, [&](const auto& side) { return doomed_.count(side.first) > 0; });
            // Drops the pointers to objects the frame has destroyed, because Check and the next
            // Stir dereference everything left in the list.
            std::erase_if(objects_, [&](GameObject* object) { return doomedObjects_.count(object) > 0; });
            doomed_.clear();
            doomedObjects_.clear();
            Check(frame);
        }
        return log_;
    }

private:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    glm::vec3 Point(float half) { return {Uniform(-half, half), Uniform(-half, half), Uniform(-half, half)}; }

    static bool Stands(int n) { return n % 4 == 0; }

    void Make() {
        const int n = made_++;
        const bool carried = n % 10 == 0;
        GameObject& object =
            world_.CreateObject(std::to_string(n), carried ? &carriers_[n % carriers_.size()]->transform() : nullptr);
        object.transform().SetLocalPosition(Point(3.5f));
        object.transform().SetLocalEulerAngles(Point(180));
        object.transform().SetLocalScale(glm::vec3(Uniform(0.5f, 1.5f), Uniform(0.5f, 1.5f), Uniform(0.5f, 1.5f)));
        Collider* collider = nullptr;
        switch (n % 3) {
            case 0:
                collider = &object.AddComponent<SphereCollider>();
                break;
            case 1:
                collider = &object.AddComponent<BoxCollider>();
                static_cast<BoxCollider*>(collider)->size = {Uniform(0.2f, 2), Uniform(0.2f, 2), Uniform(0.2f, 2)};
                break;
            default:
                collider = &object.AddComponent<CapsuleCollider>();
                static_cast<CapsuleCollider*>(collider)->direction = n % 7 % 3;
        }
        collider->isTrigger = Chance(0.4f);
        collider->isStatic = markStatic_ && Stands(n);
        object.AddComponent<PairTracker>(heard_, log_);
        objects_.push_back(&object);
    }

    void Stir() {
        for (GameObject* carrier : carriers_)
            carrier->transform().SetPosition(carrier->transform().position() + Point(0.4f));
        const std::size_t count = objects_.size();
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& object = *objects_[i];
            if (Chance(Stands(std::stoi(object.name)) ? 0.05f : 0.5f)) {
                const glm::vec3 moved = object.transform().localPosition() + Point(0.4f);
                object.transform().SetLocalPosition(glm::clamp(moved, glm::vec3(-4), glm::vec3(4)));
            }
            if (Chance(0.03f)) {
                if (object.activeSelf()) object.GetComponent<PairTracker>()->Forget();
                object.SetActive(!object.activeSelf());
            }
            if (Chance(0.02f)) {
                Collider& collider = *object.GetComponent<Collider>();
                collider.enabled = !collider.enabled;
            }
            if (Chance(0.01f)) {
                doomed_.insert(object.GetComponent<Collider>());
                doomedObjects_.insert(&object);
                world_.Destroy(object);
            }
        }
        if (Chance(0.3f)) Make();
    }

    void Check(int frame) {
        Heard expected;
        for (std::size_t i = 0; i < objects_.size(); ++i)
            for (std::size_t j = i + 1; j < objects_.size(); ++j) {
                const Collider* a = objects_[i]->GetComponent<Collider>();
                const Collider* b = objects_[j]->GetComponent<Collider>();
                if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled() || (!a->isTrigger && !b->isTrigger)) continue;
                if (!Overlaps(a->WorldShape(), b->WorldShape())) continue;
                expected.insert({a, b});
                // Both directions go in, since each of the two objects keeps its own side; hence
                // the pair count is doubled below.
                expected.insert({b, a});
                ++overlapsSeen_;
            }
        // Sides of inactive objects were forgotten; objects out of play hold no pairs otherwise.
        EXPECT_EQ(heard_, expected) << "frame " << frame;
        EXPECT_EQ(world_.Get<Physics>().touchingPairCount() * 2, expected.size()) << "frame " << frame;
    }

public:
    int overlapsSeen_ = 0;

private:
    CallLog log_;
    Heard heard_;
    std::mt19937 random_;
    bool markStatic_;
    World world_;
    std::vector<GameObject*> carriers_;
    std::vector<GameObject*> objects_;
    std::set<const Collider*> doomed_;
    std::set<const GameObject*> doomedObjects_;
    int made_ = 0;
};

TEST(PhysicsOracle, HeardPairsMatchTryingEveryPairFrameAfterFrame) {
    RandomScene scene(2024);
    const CallLog log = scene.Run(60);
    // Guards against a scene too sparse to prove anything: 1000 overlaps in 60 frames is about 17
    // touching pairs a frame.
    EXPECT_GT(scene.overlapsSeen_, 1000);
    EXPECT_GT(log.size(), 3000u);
}

TEST(PhysicsOracle, TheSameSceneTellsTheSameStoryInTheSameOrder) {
    const CallLog first = RandomScene(77).Run(30);
    const CallLog second = RandomScene(77).Run(30);
    ASSERT_FALSE(first.empty());
    // Collider addresses may differ between the runs, so an order of callbacks that depended on
    // them could show up here.
    EXPECT_EQ(first, second);
}

TEST(PhysicsOracle, StaticCollidersPairAsTryingEveryPairFinds) {
    RandomScene scene(2025, true);
    const CallLog log = scene.Run(60);
    EXPECT_GT(scene.overlapsSeen_, 1000);
    EXPECT_GT(log.size(), 3000u);
}

// Marking the standing colliders static changes nothing that is told, nor its order.
TEST(PhysicsOracle, StaticCollidersTellTheSameStoryAsMovingOnes) {
    for (const unsigned seed : {5u, 77u, 2024u}) {
        const CallLog moving = RandomScene(seed).Run(40);
        const CallLog marked = RandomScene(seed, true).Run(40);
        ASSERT_FALSE(moving.empty());
        EXPECT_EQ(moving, marked) << "seed " << seed;
    }
}

// Frames first to last, each after move(frame), the end of each written in the log.
template <class Move>
void PlayFrames(World& world, CallLog& log, int first, int last, Move move) {
    for (int frame = first; frame <= last; ++frame) {
        move(frame);
        world.Frame(0.25f);
        log.push_back("frame " + std::to_string(frame));
    }
}

// A case played with its volumes moving and again marked static must tell the same story; the story, moving.
template <class Case, class Play>
CallLog SameStoryMarkedStatic(const Case& c, Play play) {
    const CallLog moving = play(c, false);
    EXPECT_EQ(moving, play(c, true));
    return moving;
}

// A walker that crawls through a volume's edge in steps far below its size, far from the origin, where the exact
// test's sums round: marked static or not, the volume meets it in the same frames.
TEST(PhysicsOracle, AtAVolumesEdgeAStaticOneMeetsInTheSameFrames) {
    enum class Kind { Sphere, Box, Capsule };
    struct Case {
        const char* name;
        Kind volume;
        Kind walker;
        glm::vec3 centre;
        float size;       ///< the volume's radius or half edge
        glm::vec3 along;  ///< the walker's way, through the edge
        float step;
    };
    const Case cases[] = {
        {"capsule through a sphere's edge, far out", Kind::Sphere, Kind::Capsule, {900, 0, -700}, 18, {1, 0, 0}, 3e-5f},
        {"sphere through a sphere's edge, far out", Kind::Sphere, Kind::Sphere, {-4000, 2, 3000}, 18, {0, 0, 1}, 2e-4f},
        {"capsule along a sphere's edge", Kind::Sphere, Kind::Capsule, {60, 0, 40}, 18, {0.6f, 0, 0.8f}, 1e-5f},
        {"box through a sphere's edge", Kind::Sphere, Kind::Box, {300, 0, 300}, 5, {1, 0, 1}, 1e-5f},
        {"capsule through a box's edge", Kind::Box, Kind::Capsule, {500, 0, 500}, 4, {1, 0, 0}, 1e-5f},
        {"sphere through a capsule's edge", Kind::Capsule, Kind::Sphere, {-80, 0, 90}, 2, {0, 0, 1}, 1e-5f},
        {"a small sphere through a small sphere", Kind::Sphere, Kind::Sphere, {0.25f, 0, 0}, 0.01f, {1, 0, 0}, 1e-8f},
    };
    const auto add = [](GameObject& object, Kind kind, float size) -> Collider& {
        switch (kind) {
            case Kind::Sphere: {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.radius = size;
                return sphere;
            }
            case Kind::Box: {
                auto& box = object.AddComponent<BoxCollider>();
                box.size = glm::vec3(2 * size);
                return box;
            }
            case Kind::Capsule:
                break;
        }
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = 0.45f * size;
        capsule.height = 2.4f * size;
        return capsule;
    };
    const auto play = [&](const Case& c, bool markStatic) {
        CallLog log;
        World world;
        GameObject& zone = world.CreateObject("zone");
        zone.transform().SetPosition(c.centre);
        Collider& volume = add(zone, c.volume, c.size);
        volume.isTrigger = true;
        volume.isStatic = markStatic;
        zone.AddComponent<TriggerProbe>(log);
        GameObject& walker = world.CreateObject("walker");
        const float walkerSize = c.size < 1 ? c.size : 1;
        add(walker, c.walker, walkerSize);
        Collider& body = *walker.GetComponent<Collider>();
        walker.AddComponent<TriggerProbe>(log);
        // From just inside to just outside of where the shapes stop meeting along the way, found by halving.
        const glm::vec3 way = glm::normalize(c.along);
        const auto meets = [&](float t) {
            walker.transform().SetPosition(c.centre + way * t);
            return Overlaps(volume.WorldShape(), body.WorldShape());
        };
        float reach = 0;
        for (float outside = 4 * c.size + 4 * walkerSize, i = 0; i < 80; ++i) {
            const float middle = 0.5f * (reach + outside);
            (meets(middle) ? reach : outside) = middle;
        }
        PlayFrames(world, log, -40, 40, [&](int frame) {
            walker.transform().SetPosition(c.centre + way * (reach + static_cast<float>(frame) * c.step));
        });
        return log;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CallLog moving = SameStoryMarkedStatic(c, play);
        EXPECT_NE(std::find(moving.begin(), moving.end(), "zone.Enter(walker)"), moving.end());
        EXPECT_NE(std::find(moving.begin(), moving.end(), "zone.Exit(walker)"), moving.end());
    }
}

// A crowd that walks steadily one way, as a wave down a road, among trigger spheres: each walker's regions come to lie
// ahead of it. Marked static or not, the spheres tell the same story, in the same order, at every speed and way.
TEST(PhysicsOracle, SteadyWalkersAmongStaticVolumesTellTheSameStoryAsAmongMovingOnes) {
    struct Case {
        const char* name;
        glm::vec3 way;  ///< a frame's step
    };
    const Case cases[] = {
        {"along x, a quarter of a walker a frame", {0.45f, 0, 0}},
        {"back along z, half a walker a frame", {0, 0, -0.9f}},
        {"across, a tenth of a walker a frame", {0.12f, 0, 0.13f}},
        {"across and down, a walker a frame", {-1.3f, -0.4f, 1.1f}},
    };
    const auto play = [](const Case& c, bool markStatic) {
        CallLog log;
        World world;
        for (int i = 0; i < 30; ++i) {
            GameObject& zone = world.CreateObject("zone" + std::to_string(i));
            zone.transform().SetPosition({static_cast<float>(i % 6) * 7 - 18, 0, static_cast<float>(i / 6) * 7 - 14});
            auto& range = zone.AddComponent<SphereCollider>();
            range.radius = 3.0f + static_cast<float>(i % 4);
            range.isTrigger = true;
            range.isStatic = markStatic;
            zone.AddComponent<TriggerProbe>(log);
        }
        std::vector<GameObject*> walkers;
        for (int i = 0; i < 40; ++i) {
            GameObject& walker = world.CreateObject("walker" + std::to_string(i));
            walker.transform().SetPosition(
                glm::vec3(static_cast<float>(i % 8) * 2.3f - 9, 0.5f, static_cast<float>(i / 8) * 2.9f - 7) -
                c.way * 20.0f);
            auto& body = walker.AddComponent<CapsuleCollider>();
            body.radius = 0.9f;
            body.height = 1.8f;
            walker.AddComponent<TriggerProbe>(log);
            walkers.push_back(&walker);
        }
        PlayFrames(world, log, 0, 39, [&](int) {
            for (GameObject* walker : walkers) walker->transform().SetPosition(walker->transform().position() + c.way);
        });
        return log;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CallLog moving = SameStoryMarkedStatic(c, play);
        const auto count = [&](const char* moment) {
            return std::count_if(moving.begin(), moving.end(),
                                 [&](const std::string& line) { return line.find(moment) != std::string::npos; });
        };
        EXPECT_GT(count(".Enter("), 40);
        EXPECT_GT(count(".Exit("), 20);
    }
}

}  // namespace
}  // namespace engine
