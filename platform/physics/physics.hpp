// The physics of a world: trigger pairs tracked from frame to frame, and ray casts.
//
// Every frame, at the physics stage, each pair of overlapping colliders of which at least one is a
// trigger (colliders of one object excepted, and those whose layers the other's pairLayers leave out) gets
// OnTriggerEnter on its first frame, OnTriggerStay on every later one and OnTriggerExit once it ends, also when one
// side is deactivated, disabled or destroyed. Every active, enabled component of each object hears it, with the
// other object's collider, but an object does not hear a collider that is not heardByOthers, and a component that
// says it cannot act on enters or stays now may not be told them. Order: exits first, then enters and stays; pairs
// by the wake-up order of their colliders, the earlier collider's object first. A collider destroyed during a frame
// gives its exits at the end of that frame, while it still exists, to the objects that stay. Static colliders are
// paired apart (platform/physics/static_pairs.hpp), with the same pairs and the same order.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/ray.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/aabb.hpp"
#include "platform/physics/packed_shape.hpp"
#include "platform/physics/pair_order.hpp"
#include "platform/physics/shape.hpp"
#include "platform/physics/static_pairs.hpp"
#include "platform/physics/uniform_grid.hpp"

namespace engine {

class Collider;

inline constexpr int kLayerCount = 32;  ///< layers are 0 to 31, one bit each in a mask
inline constexpr int kDefaultLayer = 0;
// Turret ranges sit on it, so that a tap reaches what lies inside them.
inline constexpr int kIgnoreRaycastLayer = 2;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    float distance = 0;
};

class Physics : public Subsystem {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(World& world);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics() override;

    // In the current world: the nearest collider that the ray enters within maxDistance, among those
    // whose object's layer is in layerMask; triggers count. A ray that starts inside a collider passes
    // through it. A tap's ray: Camera::main()->ScreenPointToRay(Input::pointerPosition()).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);

    // The same in this world. Colliders are where the last physics stage placed them (those that woke
    // since are placed now); ones deactivated or destroyed since are skipped.
    bool Cast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
              int layerMask = kDefaultRaycastLayers) const;

    void OnPhysics() override;

    // Colliders awake in this world, in play or not.
    std::size_t colliderCount() const;
    // Trigger pairs that have had their enter and not yet their exit.
    std::size_t touchingPairCount() const;

private:
    friend class Collider;
    // Keys hold the two colliders' wake-up numbers, the earlier one high, so they sort as pairs are told.
    struct Overlap {
        std::uint64_t key;
        std::uint32_t first;  // places in placed_
        std::uint32_t second;
    };
    // A pair of this frame's overlaps that may be told: its colliders' places in placed_, its own in the list, and
    // whether it begins. The places are copied so that telling reads this list alone.
    struct Telling {
        std::uint32_t first;
        std::uint32_t second;
        std::uint32_t at;
        bool begins;
    };
    // A pair that a removal ends, told its exit.
    struct Ending {
        std::uint64_t key;
        Ref<Collider> first;
        Ref<Collider> second;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider, bool deliverExits);
    void Compact();
    void Place();
    struct ShapeFilter;
    void FindOverlapping();
    void Deliver();
    void MatchPairs();
    void TellExits();
    void TellEntersAndStays();
    void Tell(Telling telling);
    void TellStatic(const StaticPairs::Moment& moment, bool begins, std::uint32_t at);
    void FollowMovers();
    // A component that hears stays has been added since placing: the placed hearsStay_ flags no longer hold.
    bool StayHearersAdded() const { return world_.stayHearersAdded() != stayHearersAtPlacing_; }
    void DropUnbegun();
    void FindRuns();
    void IndexTouching();

    World& world_;
    std::vector<Collider*> colliders_;  // in wake-up order; empty where one has gone until the next stage
    std::size_t colliderCount_ = 0;
    std::uint32_t nextWakeNumber_ = 0;

    // The last physics stage's view, side by side: the colliders that took part (empty where one has
    // gone since), their shapes, bounds, trigger flags, stay hearing and wake-up numbers; and the places in
    // colliders_ of those that did not (inactive, or without a finite shape).
    std::vector<Collider*> placed_;
    std::vector<Shape> shapes_;
    std::vector<PackedShape> packed_;  // the shapes and owners as the trigger pairing reads them
    std::vector<Aabb> bounds_;
    std::vector<std::uint8_t> triggers_;
    std::vector<std::uint32_t> wakeNumbers_;
    // Of each, what the layer filter and the static pairing read: in one record, written once by placing.
    struct MoverFacts {
        const GameObject* owner;
        std::int32_t layer;
        std::int32_t pairLayers;
        std::uint32_t slot;  // what the static pairing keeps of it, as placing found it
    };
    std::vector<MoverFacts> movers_;
    bool anyPairLayers_ = false;  // some placed collider pairs with some layers only
    std::vector<std::uint32_t> unplaced_;
    // Whether each placed collider's object heard stays at placing: one that heard none hears none while the world's
    // count of stay hearers added stays the same.
    std::vector<std::uint8_t> hearsStay_;
    std::size_t placedCount_ = 0;  // colliders_ looked at by the last stage; later ones woke since

    // The static colliders' pairs, and the stage's volumes and movers leaving them as placing finds them.
    StaticPairs statics_;
    std::vector<StaticPairs::Placed> volumesNow_;
    std::vector<Collider*> leaving_;
    std::vector<StaticPairs::Moment> staticEnded_;  // a removal's
    std::vector<std::uint32_t> staticUnbegun_;

    mutable UniformGrid grid_;  // a ray cast may make the cells that the last pairing did without
    PairOrder order_;
    mutable std::vector<std::uint32_t> rayBoxes_;  // a ray cast's boxes of one cell
    std::vector<Overlap> overlapping_;             // this frame's, by key
    // Entered and not exited, by key, with places in placed_; once the next stage has placed anew, in previous_.
    // A pair whose collider has gone since (its place emptied) has ended.
    std::vector<Overlap> touching_;
    std::vector<Collider*> previous_;  // placed_ of the stage before
    std::vector<Ending> endingSpare_;  // Remove's list of ended pairs, kept for its buffer
    std::vector<Ending> mergedSpare_;  // the same merged with its static pairs
    // The stage's telling: the places in touching_ of the pairs that have ended, the pairs that may be told next,
    // and the places of those that did not begin.
    std::vector<std::uint32_t> ended_;
    std::vector<Telling> toTell_;
    std::vector<std::uint32_t> unbegun_;
    // touching_'s places by placed collider, in key order (the pairs of placed_[i] from byColliderStart_[i]),
    // made once the removals since a stage have searched the runs enough: a removal then finds its pairs at once.
    std::vector<std::uint32_t> byCollider_;
    std::vector<std::uint32_t> byColliderStart_;
    bool indexed_ = false;
    // Where each earlier collider's pairs begin in touching_, and its end: made at the first removal after a stage.
    std::vector<std::uint32_t> runs_;
    bool runsFound_ = false;
    std::size_t searches_ = 0;                      // removals since the stage that searched the runs
    static constexpr std::size_t kSearchCost = 16;  // a run's search, against indexing one pair
    bool delivering_ = false;                       // Deliver is telling pairs
    // The world's count of stay hearers added, and the count of components that left play, at placing.
    std::uint64_t stayHearersAtPlacing_ = 0;
    std::uint64_t leftPlayAtPlacing_ = 0;
};

}  // namespace engine
