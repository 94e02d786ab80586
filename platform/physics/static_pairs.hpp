// The trigger pairs of static colliders (Collider::isStatic), followed from frame to frame. A static volume is kept
// where the last stage placed it; a moving collider is tested against it only where it could have crossed the
// volume's edge since: within a cell of the mover's size, a volume that surely holds or surely misses every box the
// cell can hold keeps its pair as it was, and only the volumes whose edge passes through the cell are tested again.
// The pairs found are those the pairing of moving colliders would find, bounds and exact test alike, and their
// moments carry the same keys, so that the physics tells them in the same order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/physics/aabb.hpp"
#include "platform/physics/packed_shape.hpp"
#include "platform/physics/shape.hpp"

namespace engine {

class Collider;
class GameObject;

class StaticPairs {
public:
    static constexpr std::uint32_t kNone = ~0u;

    // A collider as a stage placed it, static or moving.
    struct Placed {
        Collider* collider = nullptr;
        const GameObject* owner = nullptr;
        Shape shape;
        PackedShape packed;
        Aabb bounds;
        std::uint32_t wake = 0;
        std::int32_t layer = 0;
        std::int32_t pairLayers = ~0;
        bool trigger = false;
        bool heardByOthers = true;
        bool hearsStay = false;  ///< its object heard stays at placing
    };
    // A moving collider as a stage placed it: what the physics' own lists hold of it.
    struct Mover {
        Collider* collider = nullptr;
        const GameObject* owner = nullptr;
        const Shape* shape = nullptr;
        const PackedShape* packed = nullptr;
        Aabb bounds;
        std::uint32_t wake = 0;
        std::int32_t layer = 0;
        std::int32_t pairLayers = ~0;
        bool trigger = false;
        bool hearsStay = false;  ///< its object heard stays at placing
    };
    // A pair's moment, by its key. A volume is named by its place in volumes(), a mover by its slot; an exit names
    // its colliders, as a volume that left play is in volumes() no more.
    struct Moment {
        std::uint64_t key = 0;
        std::uint32_t volume = kNone;  ///< the static side, or the earlier of two
        std::uint32_t other = kNone;   ///< the mover's slot, or with kOtherVolume the later static's place
        Collider* first = nullptr;     ///< for an exit: the earlier collider
        Collider* second = nullptr;
    };
    static constexpr std::uint32_t kOtherVolume = 1u << 31;

    StaticPairs() = default;
    StaticPairs(const StaticPairs&) = delete;
    StaticPairs& operator=(const StaticPairs&) = delete;

    // A stage begins with its volumes, in wake-up order. Where they differ from the last stage's in any way, every
    // mover is tested against every volume this stage, and the pairs of two volumes are found anew.
    void BeginStage(std::vector<Placed>& volumes);
    // Each mover placed this stage, in wake-up order.
    void Follow(const Mover& mover);
    // A mover that took part before and not this stage (out of play, or static now): its pairs end.
    void Leave(Collider& mover);
    // After the last Follow: the stage's exits and enters, each in key order.
    void EndFollowing();
    std::span<const Moment> exits() const { return exits_; }
    std::span<const Moment> enters() const { return enters_; }

    // After the exits are told: the pairs that go on and whose stays may be heard, in key order. A volume's object
    // is asked whether its components can act on stays (and on enters) now; a volume none of whose can is left out,
    // as are the pairs it alone would hear.
    void ListStays();
    // Every pair that goes on, in key order, for a stage in which a stay hearer was added meanwhile.
    void ListEveryStay();
    std::span<const Moment> stays() const { return stays_; }
    // Whether a side of a pair in play is told: the volume's object, the mover's object (stays as at placing).
    bool VolumeHearsEnter(std::uint32_t volume) const;
    bool VolumeHearsStay(std::uint32_t volume) const;
    bool MoverHearsStay(std::uint32_t slot) const { return followers_[slot].hearsStay; }
    // Whether the volume of an enter's or stay's pair woke first (always, for two volumes).
    bool VolumeFirst(const Moment& moment) const {
        return (moment.other & kOtherVolume) || volumes_[moment.volume].wake < followers_[moment.other].wake;
    }
    // The colliders of an enter's or stay's pair as they are now (nullptr where one has gone), the earlier first.
    Collider* First(const Moment& moment) const;
    Collider* Second(const Moment& moment) const;
    // After the enters are told: the ones that did not begin (a side left play first), by their places in enters().
    void EndStage(std::span<const std::uint32_t> unbegun);

    // A collider that goes between stages: its pairs, ended, in key order, for the physics to tell; it takes no part
    // from now on. During a stage's telling it only leaves the pairs it was in silent.
    void Remove(Collider& collider, bool telling, std::vector<Moment>& ended);

    const std::vector<Placed>& volumes() const { return volumes_; }
    std::size_t pairCount() const { return pairCount_; }

private:
    static constexpr std::size_t kListWords = 4;  ///< a cell's list this long or shorter is followed bit by bit

    // Pairing class: who may pair with a mover of this layer, mask and trigger flag.
    struct Class {
        std::int32_t layer;
        std::int32_t pairLayers;
        bool trigger;
        std::vector<std::uint32_t> volumes;  // the volumes that may pair with it, in wake-up order
    };
    // A cell of a size for a mover's bounds, and the box it stands for, in which such bounds lie when their low
    // corner is in the cell.
    struct CellKey {
        std::uint32_t classId;
        std::int32_t level;  // the cell's edge is 2^level
        std::array<std::int32_t, 3> reach;  // cells the box spans beyond its own, on each axis
        std::array<std::int32_t, 3> cell;
        bool operator==(const CellKey&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const CellKey& key) const;
    };
    struct Region {
        CellKey key;
        glm::dvec3 min;
        glm::dvec3 max;
    };
    // The volumes whose edge may pass through a cell's box, in wake-up order; the rest surely hold or miss every
    // bounds the box can hold. Spheres are kept side by side too, four at a time, for the test of four at once.
    struct CellList {
        std::vector<std::uint32_t> volumes;
        std::vector<float> lanes;  // per four volumes: centre x, y, z, radius, bounds min x, y, z, max x, y, z
        bool spheres = true;
    };
    // What is kept of a mover between stages.
    struct Follower {
        Collider* collider = nullptr;
        std::uint32_t wake = 0;
        std::uint64_t stage = 0;               // the last stage that placed it
        std::vector<std::uint32_t> touching;  // the volumes it touches, by wake-up number, in order
        std::uint64_t epoch = 0;              // the volumes' epoch its lists are of
        std::uint32_t classId = kNone;
        std::uint32_t list = kNone;  // the list of the cell it was last tested in, when followed bit by bit
        Region region;
        std::array<std::uint64_t, kListWords> member{};  // the list's volumes it touches
        std::array<std::uint64_t, kListWords> own{};     // the list's volumes of its own object, which it never meets
        bool recheck = true;  // is tested against every volume of its class at its next stage
        bool hearsStay = false;
        const GameObject* owner = nullptr;
    };
    enum class Side { Out, Edge, In };
    // Whether bounds that lie in the region surely miss the volume, surely meet it, or may do either.
    static Side Classify(const Placed& volume, const glm::dvec3& min, const glm::dvec3& max);
    // Both bounds and shapes meet, tested as the pairing of moving colliders tests them.
    static bool Meets(const Placed& volume, const Mover& mover);
    static Mover ViewOf(const Placed& volume);

    std::uint32_t ClassOf(const Mover& mover);
    bool RegionOf(std::uint32_t classId, const Aabb& bounds, Region& region) const;
    std::uint32_t ListFor(const Region& region);
    std::uint32_t SlotOf(Collider& mover);
    std::uint32_t VolumeByWake(std::uint32_t wake) const;
    Collider* VolumeColliderByWake(std::uint32_t wake) const;
    void CheckAll(Follower& follower, std::uint32_t slot, const Mover& mover, const Class& moverClass);
    void TestList(Follower& follower, std::uint32_t slot, const Mover& mover);
    void TestMovedList(Follower& follower, std::uint32_t slot, const Mover& mover, const Region& region);
    void Mark(Follower& follower);
    void Begin(std::uint32_t volume, std::uint32_t slot, const Follower& follower);
    void End(std::uint32_t volume, std::uint32_t slot, Follower& follower);
    void EndGone(Collider* volume, std::uint32_t volumeWake, Follower& follower);
    void PairVolumes();
    void AddMoment(std::uint32_t volume, std::uint32_t slot, const Follower& follower, Collider* first,
                   Collider* second, bool exit);
    void Order(std::vector<Moment>& out, std::vector<Moment>& moverFirst, std::vector<Moment>& volumeFirst,
               std::vector<Moment>& other);
    void Untouch(std::uint32_t volume, std::uint32_t slot);
    bool Touches(std::uint32_t volume, std::uint32_t slot) const;

    std::uint64_t stage_ = 0;
    std::uint64_t epoch_ = 1;
    bool changed_ = false;  // this stage's volumes differ from the last's
    std::vector<Placed> volumes_;
    std::vector<Placed> departed_;  // the last stage's volumes, during a stage whose volumes changed
    std::vector<std::uint32_t> volumeWakes_;
    // Per volume: the followers touching it (a bit by slot), and whether its object's components can act on enters
    // and stays this stage, asked after the exits, with the count of components then (one added since is told).
    std::vector<std::vector<std::uint64_t>> touchers_;
    std::vector<std::uint8_t> canEnter_;
    std::vector<std::uint8_t> canStay_;
    std::vector<std::size_t> componentsAsked_;
    // Pairs of two volumes, by the earlier's and the later's wake-up numbers, in key order.
    std::vector<std::uint64_t> volumePairs_;
    std::vector<Class> classes_;
    std::unordered_map<CellKey, std::uint32_t, CellHash> cells_;
    std::vector<CellList> lists_;
    std::size_t listsUsed_ = 0;
    std::vector<Follower> followers_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> goneSlots_;  // followers whose colliders went during the stage's telling
    std::vector<std::uint32_t> stayFollowers_;  // this stage's movers whose objects hear stays
    std::size_t pairCount_ = 0;
    // The stage's moments: as found, by which side woke first, then in key order.
    std::vector<Moment> exitsMoverFirst_, exitsVolumeFirst_, exitsOther_;
    std::vector<Moment> entersMoverFirst_, entersVolumeFirst_, entersOther_;
    std::vector<Moment> exits_, enters_, stays_, sorting_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> scratch_;
};

}  // namespace engine
