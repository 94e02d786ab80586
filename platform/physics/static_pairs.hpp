// The trigger pairs of static colliders (Collider::isStatic), followed from frame to frame. A static volume is kept
// where the last stage placed it; a moving collider is tested against it only where it could have crossed the
// volume's edge since: within a cell of the mover's size, a volume that surely holds or surely misses every box the
// cell can hold keeps its pair as it was, and only the volumes whose edge passes through the cell are tested again.
// The pairs found are those the pairing of moving colliders would find, bounds and exact test alike, and their
// moments carry the same keys, so that the physics tells them in the same order.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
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
        std::uint32_t slot = kNone;  ///< what is kept of it, as its collider said at placing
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

    // The lists that grow with the scene take the buffers of the last world's pairing, and give them back.
    StaticPairs();
    ~StaticPairs();
    StaticPairs(const StaticPairs&) = delete;
    StaticPairs& operator=(const StaticPairs&) = delete;

    // A stage begins with its volumes, in wake-up order. Where they differ from the last stage's in any way, every
    // mover is tested against every volume this stage, and the pairs of two volumes are found anew.
    void BeginStage(std::vector<Placed>& volumes);
    // Each mover placed this stage, in wake-up order.
    void Follow(const Mover& mover);
    // Asks for what following a mover will read, some movers ahead of it: what is kept of it (by the slot its
    // collider holds, kNone for a mover not followed yet), then its list.
    void Prefetch(std::uint32_t slot, bool list) const;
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
    static constexpr std::size_t kListWords = 2;  ///< a region's list this long or shorter is followed bit by bit
    static constexpr std::uint32_t kNoVolumes = kNone - 1;  ///< a follower's list when its class pairs with none
    using Bits = std::array<std::uint64_t, kListWords>;

    // Pairing class: who may pair with a mover of this layer, mask and trigger flag.
    struct Class {
        std::int32_t layer;
        std::int32_t pairLayers;
        bool trigger;
        std::vector<std::uint32_t> volumes;  // the volumes that may pair with it, in wake-up order
        std::vector<std::uint32_t> byLeft;   // the same by their bounds' low x, and the widest bounds' width
        float widest = 0;
    };
    // A box of cells of one size, for one class: a mover's bounds with some room around them, whose list of volumes
    // every mover of the class whose bounds lie in it shares. Packed: the class, the cells' size and the box's reach
    // on each axis, then its low cell.
    struct CellKey {
        std::uint64_t kind = 0;
        std::uint64_t cell = 0;
        bool operator==(const CellKey&) const = default;
    };
    struct Region {
        CellKey key;
        glm::vec3 min{0};
        glm::vec3 max{0};
    };
    // Volumes by their place in volumes(), a bit each: the first 256 in place, the rest beside.
    class VolumeBits {
    public:
        bool test(std::uint32_t v) const {
            return v < kNear ? (near_[v / 64] >> (v % 64)) & 1u : Far(v) && (far_[(v - kNear) / 64] >> (v % 64)) & 1u;
        }
        void set(std::uint32_t v, bool on);
        void clear() {
            near_.fill(0);
            far_.clear();
        }
        // Every volume set, in order.
        template <class Visit>
        void ForEach(Visit visit) const {
            for (std::size_t w = 0; w < near_.size() + far_.size(); ++w)
                for (std::uint64_t left = w < near_.size() ? near_[w] : far_[w - near_.size()]; left != 0;
                     left &= left - 1)
                    visit(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(left))));
        }

    private:
        static constexpr std::uint32_t kNear = 256;
        bool Far(std::uint32_t v) const { return (v - kNear) / 64 < far_.size(); }
        std::array<std::uint64_t, kNear / 64> near_{};
        std::vector<std::uint64_t> far_;
    };
    // The volumes whose edge may pass through a region, in wake-up order; the rest surely hold or miss every bounds
    // in it. Spheres are kept side by side too, four at a time, for the test of four at once.
    struct CellList {
        std::uint32_t volumesAt = 0;  // its volumes' places in listVolumes_
        std::uint32_t count = 0;
        std::uint32_t lanesAt = 0;  // where its spheres lie in listLanes_: per four, their centres' x, y, z and radii
        bool spheres = true;
        VolumeBits mask;  // the same volumes, a bit each
    };
    // What is kept of a mover between stages, what every stage reads first. touch holds the volumes it touches; member
    // says the same of its list's, by their places in the list.
    struct Follower {
        std::uint64_t stage = 0;  // the last stage that placed it
        std::uint64_t epoch = 0;  // the volumes' epoch its class, list and touch are of
        std::uint32_t wake = 0;
        std::uint32_t list = kNone;  // the list of its region, when followed bit by bit
        std::uint32_t classId = kNone;
        std::int32_t layer = 0;  // the class's inputs, as last placed
        std::int32_t pairLayers = ~0;
        bool trigger = false;
        bool recheck = true;  // is tested against every volume of its class at its next stage
        bool hearsStay = false;
        glm::vec3 low{0};  // its region
        glm::vec3 high{0};
        glm::vec3 anchor{0};  // its bounds' low corner when the region was chosen
        Bits member{};  // the list's volumes it touches
        Bits own{};     // the list's volumes of its own object, which it never meets
        // Where the list's spheres lie side by side in listLanes_, when it has only spheres, and how many it names:
        // what a frame in the same region reads, without the list.
        std::uint32_t lanesAt = 0;
        std::uint32_t count = 0;
        bool spheres = false;
        Collider* collider = nullptr;
        const GameObject* owner = nullptr;
        bool ownsVolumes = false;  // its object has static volumes of its own, which it never meets
        VolumeBits touch;
    };
    enum class Side { Out, Edge, In };
    // Whether bounds that lie in the region surely miss the volume, surely meet it, or may do either.
    static Side Classify(const Placed& volume, const glm::vec3& min, const glm::vec3& max);
    // Both bounds and shapes meet, tested as the pairing of moving colliders tests them.
    static bool Meets(const Placed& volume, const Mover& mover);
    static Mover ViewOf(const Placed& volume);

    std::uint32_t ClassOf(const Mover& mover);
    // The power of two that is the edge of the cells of a mover's regions.
    static int CellLevel(const Aabb& bounds);
    // The region's room lies ahead, on each axis on which the mover left its last region (lean -1 or +1), else on
    // both sides.
    static bool RegionOf(std::uint32_t classId, const Aabb& bounds, glm::ivec3 lean, Region& region);
    std::uint32_t ListFor(const Region& region);
    Bits MeetsList(const CellList& list, const Mover& mover) const;
    static Bits MeetsLanes(const float* lanes, std::size_t count, const Mover& mover);
    std::span<const std::uint32_t> VolumesOf(const CellList& list) const {
        return {listVolumes_.data() + list.volumesAt, list.count};
    }
    // A volume's followers, a bit by slot.
    std::uint64_t* TouchersOf(std::uint32_t volume) { return touchers_.data() + volume * toucherWords_; }
    const std::uint64_t* TouchersOf(std::uint32_t volume) const { return touchers_.data() + volume * toucherWords_; }
    void SetToucher(std::uint32_t volume, std::uint32_t slot) {
        TouchersOf(volume)[slot / 64] |= std::uint64_t{1} << (slot % 64);
    }
    // The follower's list is this one, for the region.
    void TakeList(Follower& follower, std::uint32_t list, const Region& region, glm::vec3 anchor);
    std::uint32_t SlotOf(const Mover& mover);
    std::uint32_t VolumeByWake(std::uint32_t wake) const;
    Collider* VolumeColliderByWake(std::uint32_t wake) const;
    // The volumes the follower touches, by wake-up number, in order.
    void TouchingOf(const Follower& follower, std::vector<std::uint32_t>& wakes) const;
    // Forgets that the follower touches the volume (of this epoch); false if it did not.
    bool Forget(Follower& follower, std::uint32_t volume);
    void CheckAll(Follower& follower, std::uint32_t slot, const Mover& mover, const Class& moverClass);
    // Its list's member and own bits, from what it touches.
    void Settle(Follower& follower);
    void TestList(Follower& follower, std::uint32_t slot, const Mover& mover);
    bool TestMovedList(Follower& follower, std::uint32_t slot, const Mover& mover, const Region& region);
    void Begin(std::uint32_t volume, std::uint32_t slot, const Follower& follower);
    void End(std::uint32_t volume, std::uint32_t slot, Follower& follower);
    void EndGone(Collider* volume, std::uint32_t volumeWake, Follower& follower);
    void PairVolumes();
    void AddMoment(std::uint32_t volume, std::uint32_t slot, const Follower& follower, Collider* first,
                   Collider* second, bool exit);
    void Order(std::vector<Moment>& out, std::vector<Moment>& moverFirst, std::vector<Moment>& volumeFirst,
               std::vector<Moment>& other);
    void Untouch(std::uint32_t volume, std::uint32_t slot);
    // The regions' lists by key: open addressing, a power of two of places, at most half of them taken.
    std::uint32_t FindList(const CellKey& key) const;
    void KeepList(const CellKey& key, std::uint32_t list);

    std::uint64_t stage_ = 0;
    std::uint64_t epoch_ = 1;
    std::vector<Placed> volumes_;
    std::vector<const GameObject*> volumeOwners_;  // the objects of the volumes, in order, for a mover to look itself up
    std::vector<Placed> departed_;  // the last stage's volumes, during a stage whose volumes changed
    std::vector<std::uint32_t> volumeWakes_;
    // Per volume: the followers touching it (a bit by slot), and whether its object's components can act on enters
    // and stays this stage, asked after the exits, with the count of components then (one added since is told).
    std::vector<std::uint64_t> touchers_;  // toucherWords_ words a volume
    std::size_t toucherWords_ = 0;
    std::vector<std::uint8_t> canEnter_;
    std::vector<std::uint8_t> canStay_;
    std::vector<std::size_t> componentsAsked_;
    // Pairs of two volumes, by the earlier's and the later's wake-up numbers, in key order.
    std::vector<std::uint64_t> volumePairs_;
    std::vector<Class> classes_;
    struct CellPlace {
        CellKey key;
        std::uint32_t list = kNone;
    };
    std::vector<CellPlace> cells_;
    std::size_t cellsTaken_ = 0;
    std::vector<CellList> lists_;
    std::vector<std::uint32_t> listVolumes_;
    std::vector<float> listLanes_;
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
    std::vector<std::uint32_t> touching_;
    struct Change {
        std::uint32_t wake;
        std::uint32_t volume;
    };
    std::vector<Change> changes_;  // a moved follower's pairs to turn over
    // The buffers above that grow with what happens in a stage: taken from the spares (give false), or given back.
    void Spares(bool give);
    // Every follower's volumes, by wake-up number, as the last epoch's volumes had them: read once, by its next check.
    std::vector<std::vector<std::uint32_t>> epochTouching_;
};

}  // namespace engine
