/*
 * Finds which volumes each mover touches and turns the changes since the last stage into ordered
 * exits, enters and stays. A stage runs BeginStage, then Follow or Leave for movers in wake-up
 * order, EndFollowing, a listing of stays, and EndStage. Follow tests a mover against a short list
 * of volumes whose edges cross the region around it, and falls back to every volume of its class
 * when no list applies. The touch bits of followers and the toucher rows of volumes mirror each
 * other, and changed volumes start a new epoch that discards whatever names volumes by place.
 */
#include "platform/physics/static_pairs.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/core/spare_buffers.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/overlap.hpp"

namespace engine {
namespace {

// A cell's edge is a power of two about half the mover's longest side; a box spans a few cells of it.
constexpr int kLowestLevel = -16;
// The clamp to these two levels leaves 41 of them, so the level less kLowestLevel fits in the bits
// that RegionOf leaves between the three reaches and the class number of a key.
constexpr int kHighestLevel = 24;
// A cell of magnitude below this, plus this, lies between 1 and 2097151, so it is positive and
// fits in 21 bits; three axes take 63 bits of the key's cell word.
constexpr float kFarthestCell = 1 << 20;  // a region's low cell, each way, in 21 bits of its key
constexpr float kWidestReach = 256;       // cells beyond a box's first, in 8 bits
// How far from a volume's edge a box surely misses or meets it, as a share of the numbers' size: far more than the
// exact test's rounding, which stays within a few units in the last place of its sums.
constexpr double kEdgeMargin = 1e-5;
constexpr std::size_t kLanes = 4;
// One block of four spheres is 16 floats, all x first, then y, z and radius. Sphere k of a list
// therefore starts at float (k / 4) * 16 + k % 4 and goes on in steps of four.
constexpr std::size_t kLaneFloats = 4 * kLanes;  // centres x, y, z and radii of four spheres

// Mask 5 has bits 0 and 2 set: it takes layer 2, as 5 >> 2 is odd, and refuses layer 1, as 5 >> 1
// is even. The range check comes before the shift, which would be undefined for a negative layer
// or one of 32 and more.
bool PairsWith(std::int32_t mask, std::int32_t layer) {
    // The whole mask pairs with every object, on a layer in range or not.
    return mask == ~0 || (layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0);
}

// Each side's mask must take the other's layer, so one refusal is enough to keep a pair apart.
// Owners are not compared here, because a class of movers shares this answer while its members
// have different owners; callers compare them.
template <class A, class B>
bool MayPair(const A& a, const B& b) {
    return (a.trigger || b.trigger) && PairsWith(a.pairLayers, b.layer) && PairsWith(b.pairLayers, a.layer);
}

// The earlier wake-up number goes in the high half, so wakes 7 and 3 give 3 << 32 | 7 in either
// argument order. Sorting by key then sorts by the earlier collider first and by the later one
// among equals.
std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
    return a < b ? std::uint64_t{a} << 32 | b : std::uint64_t{b} << 32 | a;
}

// Bits rather than values are compared: not-a-number equals itself, and 0 differs from -0. A false
// difference costs just a new epoch, while a missed one would leave stale lists in use.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The alternatives must agree before the get_if calls, since the second pointer is dereferenced
// without a check.
bool SameShape(const Shape& a, const Shape& b) {
    if (a.index() != b.index()) return false;
    if (const Sphere* s = std::get_if<Sphere>(&a)) return SameBits(*s, *std::get_if<Sphere>(&b));
    if (const Box* s = std::get_if<Box>(&a)) return SameBits(*s, *std::get_if<Box>(&b));
    return SameBits(*std::get_if<Capsule>(&a), *std::get_if<Capsule>(&b));
}

// hearsStay is left out on purpose: it changes no geometry or pairing, so BeginStage copies it
// over without starting an epoch. Any field added to Placed that pairing depends on has to be
// compared here.
bool SamePlacing(const StaticPairs::Placed& a, const StaticPairs::Placed& b) {
    return a.collider == b.collider && a.owner == b.owner && a.wake == b.wake && a.layer == b.layer &&
           a.pairLayers == b.pairLayers && a.trigger == b.trigger && a.heardByOthers == b.heardByOthers &&
           SameBits(a.bounds, b.bounds) && SameBits(a.packed, b.packed) && SameShape(a.shape, b.shape);
}

// The packed test serves the kinds it can handle and the general test the rest. Callers pass the
// collider that woke first as first, so that a pair is computed with its sums in one order
// wherever it is tested.
bool ShapesMeet(const PackedShape& firstPacked, const Shape& first, const PackedShape& secondPacked,
                const Shape& second) {
    return PackedTestable(firstPacked, secondPacked) ? PackedOverlaps(firstPacked, secondPacked)
                                                     : Overlaps(first, second);
}

bool IsSphere(const PackedShape& packed) { return (packed.tag & PackedShape::kKindMask) == PackedShape::kSphere; }
// Takes spheres as well as capsules, which depends on their kind values being the lowest ones of
// the tag. A sphere then passes through the segment test as a segment whose ends coincide.
bool IsSegment(const PackedShape& packed) { return (packed.tag & PackedShape::kKindMask) <= PackedShape::kCapsule; }

double LargestMagnitude(const glm::dvec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Four sphere volumes, side by side in lanes, against one sphere or capsule: bit l says that the bounds overlap and
// that PackedOverlaps(sphere l, mover) holds, with the single tests' sums in the same order, a lane each (a sphere's
// bounds are its centre less and plus its radius). A lane of no volume holds not-a-number, which meets nothing.
unsigned MeetsFour(const float* lanes, const PackedShape& mover, const Aabb& bounds) {
#if defined(__SSE2__)
    // Unaligned loads, because the lanes live in a plain vector of floats that promises no 16-byte
    // alignment.
    const __m128 px = _mm_loadu_ps(lanes);
    const __m128 py = _mm_loadu_ps(lanes + kLanes);
    const __m128 pz = _mm_loadu_ps(lanes + 2 * kLanes);
    const __m128 radius = _mm_loadu_ps(lanes + 3 * kLanes);
    // Both comparisons are inclusive, so bounds that just touch overlap. With not-a-number in a
    // lane each comparison is false, which is what keeps the unfilled lanes of a last block out of
    // the result.
    const auto overlaps = [&](__m128 centre, float low, float high) {
        return _mm_and_ps(_mm_cmple_ps(_mm_sub_ps(centre, radius), _mm_set1_ps(high)),
                          _mm_cmple_ps(_mm_set1_ps(low), _mm_add_ps(centre, radius)));
    };
    const __m128 boxes =
        _mm_and_ps(_mm_and_ps(overlaps(px, bounds.min.x, bounds.max.x), overlaps(py, bounds.min.y, bounds.max.y)),
                   overlaps(pz, bounds.min.z, bounds.max.z));
    const __m128 distanceSquared = PointSegmentDistanceSquaredFour(
        px, py, pz, _mm_set1_ps(mover.a.x), _mm_set1_ps(mover.a.y), _mm_set1_ps(mover.a.z),
        _mm_set1_ps(mover.b.x - mover.a.x), _mm_set1_ps(mover.b.y - mover.a.y), _mm_set1_ps(mover.b.z - mover.a.z));
    // Squares are compared to spare a root: radii 2 and 1 meet up to a squared distance of 9, with
    // 9 itself counted as meeting.
    const __m128 reach = _mm_add_ps(radius, _mm_set1_ps(mover.radius));
    const __m128 meets = _mm_and_ps(boxes, _mm_cmple_ps(distanceSquared, _mm_mul_ps(reach, reach)));
    // The mask takes one sign bit from each lane, lane 0 lowest, which matches the order in which
    // ListFor filled the block.
    return static_cast<unsigned>(_mm_movemask_ps(meets));
#else
    // Without SSE2 each lane is rebuilt as a sphere and tested alone. A lane of not-a-number fails
    // the bounds test here too, so both branches give the same meaning to an unfilled lane.
    unsigned bits = 0;
    for (std::size_t l = 0; l < kLanes; ++l) {
        Sphere sphere{{lanes[l], lanes[kLanes + l], lanes[2 * kLanes + l]}, lanes[3 * kLanes + l]};
        PackedShape packed;
        Pack(Shape(sphere), packed);
        if (Overlaps(Bounds(sphere), bounds) && PackedOverlaps(packed, mover)) bits |= 1u << l;
    }
    return bits;
#endif
}

}  // namespace

// Open addressing with linear steps: the search ends at the key or at the first empty place. It
// terminates because KeepList leaves at least half the table empty, and single entries are never
// taken out, which would break a run of steps.
std::uint32_t StaticPairs::FindList(const CellKey& key) const {
    if (cells_.empty()) return kNone;
    const std::size_t mask = cells_.size() - 1;
    // The low bits of a product depend on just the low bits of its factors, so the high bits are
    // folded down before masking. KeepList must compute the same hash, or lists it stored would
    // not be found.
    std::uint64_t h = (key.kind * 0x9e3779b97f4a7c15ull) ^ (key.cell * 0xc2b2ae3d27d4eb4full);
    for (std::size_t at = (h ^ (h >> 29)) & mask;; at = (at + 1) & mask) {
        const CellPlace& place = cells_[at];
        if (place.list == kNone) return kNone;
        if (place.key == key) return place.list;
    }
}

// The key must not be in the table yet, as nothing here looks for it; ListFor searches first. The
// size stays a power of two, because the mask stands in for a remainder.
void StaticPairs::KeepList(const CellKey& key, std::uint32_t list) {
    // Grows before the table would be more than half full: with 64 places the 33rd key asks for 66
    // and doubles it to 128.
    if (2 * (cellsTaken_ + 1) > cells_.size()) {
        // After the swap the fresh table is in place and old holds the former entries. The count
        // restarts at 0 since each KeepList below counts its entry again, and the new table is
        // large enough that these calls do not grow it further.
        std::vector<CellPlace> old(std::max<std::size_t>(64, 2 * cells_.size()));
        old.swap(cells_);
        cellsTaken_ = 0;
        for (const CellPlace& place : old)
            if (place.list != kNone) KeepList(place.key, place.list);
    }
    const std::size_t mask = cells_.size() - 1;
    std::uint64_t h = (key.kind * 0x9e3779b97f4a7c15ull) ^ (key.cell * 0xc2b2ae3d27d4eb4full);
    std::size_t at = (h ^ (h >> 29)) & mask;
    while (cells_[at].list != kNone) at = (at + 1) & mask;
    cells_[at] = {key, list};
    ++cellsTaken_;
}

// Out and In hold for whatever shape lies within the region, so such a volume needs no test while
// a mover stays there; Edge means it must be tested. For a sphere of radius 5 at the origin, the
// region from 1 to 2 on each axis is In (farthest corner at 3.46), from 4 to 6 Out (nearest at
// 6.93), and from 2 to 4 Edge.
StaticPairs::Side StaticPairs::Classify(const Placed& volume, const glm::vec3& regionMin, const glm::vec3& regionMax) {
    const glm::dvec3 min(regionMin);
    const glm::dvec3 max(regionMax);
    const glm::dvec3 low(volume.bounds.min);
    const glm::dvec3 high(volume.bounds.max);
    if (min.x > high.x || low.x > max.x || min.y > high.y || low.y > max.y || min.z > high.z || low.z > max.z)
        return Side::Out;  // no bounds in the region overlap the volume's
    // Volumes of other shapes are not shown to hold a region, so they stay Edge wherever their
    // bounds overlap it. TestMovedList relies on this: such a volume absent from a list is missed
    // by the region, not holding it.
    if (!IsSphere(volume.packed)) return Side::Edge;
    const glm::dvec3 centre(volume.packed.a);
    const double radius = volume.packed.radius;
    // The clamp gives the region's point nearest to the centre, which is the centre itself when
    // that lies inside, so the distance is then 0. The farthest corner takes the larger distance
    // on each axis.
    const glm::dvec3 nearest = glm::clamp(centre, min, max) - centre;
    const glm::dvec3 farthest = glm::max(glm::abs(centre - min), glm::abs(max - centre));
    // The margin grows with the coordinates because float rounding does. Whatever falls within it
    // becomes Edge, so doubt leads to an exact test instead of a wrong certainty.
    const double margin =
        kEdgeMargin * (1 + LargestMagnitude(centre) + radius + std::max(LargestMagnitude(min), LargestMagnitude(max)));
    if (glm::length(nearest) > radius + margin) return Side::Out;
    if (glm::length(farthest) < radius - margin) return Side::In;
    return Side::Edge;
}

// The cheap bounds test goes first. Which side woke first then decides the argument order, so a
// pair of two volumes and a pair with a mover follow the same rule.
bool StaticPairs::Meets(const Placed& volume, const Mover& mover) {
    if (!Overlaps(volume.bounds, mover.bounds)) return false;
    return volume.wake < mover.wake ? ShapesMeet(volume.packed, volume.shape, *mover.packed, *mover.shape)
                                    : ShapesMeet(*mover.packed, *mover.shape, volume.packed, volume.shape);
}

// The view points into the volume's shape and packed shape, so it must not outlive the volume's
// place in its vector. Slot kNone says that a volume has no follower.
StaticPairs::Mover StaticPairs::ViewOf(const Placed& volume) {
    return {volume.collider, volume.owner,      &volume.shape,  &volume.packed,   volume.bounds, volume.wake,
            volume.layer,    volume.pairLayers, volume.trigger, volume.hearsStay, kNone};
}

// The volumes must come in wake-up order, since wakes are searched by bisection and pairs are
// merged by key. When they differ from the last stage's, their vector is swapped away and the
// caller gets an empty one back; when not, it is left as it is.
void StaticPairs::BeginStage(std::vector<Placed>& volumes) {
    ++stage_;
    for (std::vector<Moment>* list : {&exitsMoverFirst_, &exitsVolumeFirst_, &exitsOther_, &entersMoverFirst_,
                                      &entersVolumeFirst_, &entersOther_, &exits_, &enters_, &stays_})
        list->clear();
    stayFollowers_.clear();
    bool changed = volumes.size() != volumes_.size();
    // Places are compared one to one, so a change of order counts as well. A volume removed since
    // has a null collider in volumes_, which differs from whatever is placed now and so starts an
    // epoch.
    for (std::size_t i = 0; !changed && i < volumes.size(); ++i) changed = !SamePlacing(volumes[i], volumes_[i]);
    departed_.clear();
    if (!changed) {
        // With the same volumes, the lists, regions and toucher rows remain valid; hearing stays
        // is the one thing that SamePlacing passes over.
        for (std::size_t i = 0; i < volumes.size(); ++i) volumes_[i].hearsStay = volumes[i].hearsStay;
        return;
    }
    // What each follower touches goes by the volumes' places, which change: it is kept by wake-up number until its
    // next check, against every volume of the new epoch.
    epochTouching_.resize(followers_.size());
    // This must come before volumes_ is replaced, because TouchingOf reads wakes through the old
    // places. A follower of an earlier epoch that was not checked since is skipped, so that its
    // saved wakes are not overwritten with nothing.
    for (std::uint32_t slot = 0; slot < followers_.size(); ++slot) {
        Follower& follower = followers_[slot];
        if (follower.collider && follower.epoch == epoch_) {
            TouchingOf(follower, epochTouching_[slot]);
            follower.touch.clear();
        }
        follower.list = kNone;
    }
    ++epoch_;
    // The old places are cleared first and the new ones written below, so a collider in both lists
    // ends with its new place and one that left play ends with -1.
    for (const Placed& gone : volumes_)
        if (gone.collider) gone.collider->volumeAt_ = -1;
    // The last epoch's records stay at hand, so that exits can still find the collider of a volume
    // that is no longer listed.
    departed_.swap(volumes_);
    volumes_.swap(volumes);
    volumeWakes_.clear();
    volumeOwners_.clear();
    for (std::size_t i = 0; i < volumes_.size(); ++i) {
        volumes_[i].collider->volumeAt_ = static_cast<std::int32_t>(i);
        volumeWakes_.push_back(volumes_[i].wake);
        volumeOwners_.push_back(volumes_[i].owner);
    }
    // Sorted by address just to be searched: Follow asks whether a mover's object owns any volume
    // before the owners are compared one by one.
    std::sort(volumeOwners_.begin(), volumeOwners_.end());
    // Followers are rounded up to whole words, 65 of them taking two. The width does not shrink,
    // so every slot in use has its bit in each row.
    toucherWords_ = std::max<std::size_t>(toucherWords_, (followers_.size() + 63) / 64);
    // The rows start empty in a new epoch. CheckAll sets the bits of continuing pairs again as
    // each follower is checked, and EndStage those of the pairs that begin.
    touchers_.assign(volumes_.size() * toucherWords_, 0);
    canEnter_.assign(volumes_.size(), 1);
    canStay_.assign(volumes_.size(), 1);
    componentsAsked_.assign(volumes_.size(), 0);
    // Classes and lists name volumes by place, so none of them can outlive the places. They are
    // built again on demand.
    classes_.clear();
    std::fill(cells_.begin(), cells_.end(), CellPlace{});
    cellsTaken_ = 0;
    lists_.clear();
    listVolumes_.clear();
    listLanes_.clear();
    // Last, because it looks up the new places for pairs that begin and the departed volumes for
    // pairs that end.
    PairVolumes();
}

// Bisection over the wakes, which rise with the places. A volume whose collider has been removed
// is still found until the next epoch, so a place returned here can hold a null collider.
std::uint32_t StaticPairs::VolumeByWake(std::uint32_t wake) const {
    const auto found = std::lower_bound(volumeWakes_.begin(), volumeWakes_.end(), wake);
    return found != volumeWakes_.end() && *found == wake ? static_cast<std::uint32_t>(found - volumeWakes_.begin())
                                                         : kNone;
}

// The present volumes are asked first, then those of the epoch before, one by one. The result is
// null for an unknown wake and for a volume whose collider was removed.
Collider* StaticPairs::VolumeColliderByWake(std::uint32_t wake) const {
    if (const std::uint32_t at = VolumeByWake(wake); at != kNone) return volumes_[at].collider;
    for (const Placed& gone : departed_)
        if (gone.wake == wake) return gone.collider;
    return nullptr;
}

// The pairs of two volumes, tried every two, against the last stage's.
void StaticPairs::PairVolumes() {
    scratch_.clear();
    std::vector<std::uint64_t> found;
    for (std::uint32_t i = 0; i < volumes_.size(); ++i)
        for (std::uint32_t j = i + 1; j < volumes_.size(); ++j) {
            const Placed& a = volumes_[i];
            const Placed& b = volumes_[j];
            // Places rise with wakes, so the two loops find keys already sorted: wakes 2, 5 and 9
            // come as (2, 5), (2, 9), (5, 9). The merge below needs that order.
            if (a.owner != b.owner && MayPair(a, b) && Meets(a, ViewOf(b))) found.push_back(KeyOf(a.wake, b.wake));
        }
    std::size_t before = 0;
    // Such an exit carries its colliders itself, with kNone for the places, because either volume
    // may have lost its place in this epoch.
    const auto exit = [&](std::uint64_t key) {
        const auto firstWake = static_cast<std::uint32_t>(key >> 32);
        const auto secondWake = static_cast<std::uint32_t>(key);
        exitsOther_.push_back({key, kNone, kNone, VolumeColliderByWake(firstWake), VolumeColliderByWake(secondWake)});
        --pairCount_;
    };
    // Both lists are walked together by key: a key in the old list alone ends, one in both goes on
    // silently, one in the new list alone begins. With old keys 10, 20 and new keys 20, 30, 10
    // ends and 30 begins.
    for (const std::uint64_t key : found) {
        while (before < volumePairs_.size() && volumePairs_[before] < key) exit(volumePairs_[before++]);
        if (before < volumePairs_.size() && volumePairs_[before] == key) {
            ++before;
            continue;
        }
        // The second volume sits where a mover's slot would be, marked by kOtherVolume; readers
        // must test that flag before using the number as a slot.
        entersOther_.push_back({key, VolumeByWake(static_cast<std::uint32_t>(key >> 32)),
                                kOtherVolume | VolumeByWake(static_cast<std::uint32_t>(key)), nullptr, nullptr});
        ++pairCount_;
    }
    while (before < volumePairs_.size()) exit(volumePairs_[before++]);
    volumePairs_.swap(found);
}

// Movers alike in layer, mask and trigger flag may pair with the same volumes, so the filter is
// run once for each such combination. A new class can move classes_, so references to a class have
// to be taken after this call.
std::uint32_t StaticPairs::ClassOf(const Mover& mover) {
    for (std::uint32_t i = 0; i < classes_.size(); ++i)
        if (classes_[i].layer == mover.layer && classes_[i].pairLayers == mover.pairLayers &&
            classes_[i].trigger == mover.trigger)
            return i;
    Class made{mover.layer, mover.pairLayers, mover.trigger, {}, {}, 0};
    for (std::uint32_t v = 0; v < volumes_.size(); ++v)
        if (MayPair(volumes_[v], mover)) {
            // Places are added in rising order, hence in wake-up order, which the merge in
            // CheckAll depends on. The widest extent along x bounds the search window of ListFor.
            made.volumes.push_back(v);
            made.widest = std::max(made.widest, volumes_[v].bounds.max.x - volumes_[v].bounds.min.x);
        }
    made.byLeft = made.volumes;
    std::sort(made.byLeft.begin(), made.byLeft.end(),
              [&](std::uint32_t a, std::uint32_t b) { return volumes_[a].bounds.min.x < volumes_[b].bounds.min.x; });
    classes_.push_back(std::move(made));
    return static_cast<std::uint32_t>(classes_.size() - 1);
}

// The cells of a mover's regions: about a quarter to a half of its longest side, a power of two.
int StaticPairs::CellLevel(const Aabb& bounds) {
    const glm::vec3 size = bounds.max - bounds.min;
    const float longest = std::max({size.x, size.y, size.z});
    // A longest side of 3 gives ilogb 1, level 0 and an edge of 1; a side of 4 gives level 1 and
    // an edge of 2. A size of zero has no logarithm and takes the lowest level.
    return longest > 0 ? std::clamp(std::ilogb(longest) - 1, kLowestLevel, kHighestLevel) : kLowestLevel;
}

// A region of cells of the mover's level, with about two cells of room beside its bounds on each axis, so that a
// mover keeps its region for some frames as it walks.
bool StaticPairs::RegionOf(std::uint32_t classId, const Aabb& bounds, glm::ivec3 lean, Region& region) {
    // Take one axis with size 3, edge 1 and a low bound of 10.2. Without lean, reach is 5, room 3
    // and behind 1.5, so the cell is 8 and the region runs from 8 to 14. Leaning up, reach is 7
    // and the region runs from 10 to 18; leaning down, from 6 to 14.
    const glm::vec3 size = bounds.max - bounds.min;
    const int level = CellLevel(bounds);
    const float edge = std::ldexp(1.0f, level);
    const float inverse = std::ldexp(1.0f, -level);
    std::uint64_t kind = std::uint64_t{classId} << 32 | static_cast<std::uint64_t>(level - kLowestLevel) << 24;
    std::uint64_t cells = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float reach = std::floor(size[axis] * inverse) + (lean[axis] != 0 ? 4 : 2);
        const float room = (1 + reach) * edge - size[axis];
        // Leaning down keeps one edge of room back, because rounding the low side down to a cell
        // can shift the region by almost a whole cell; without it the high side could fall short
        // of the bounds.
        const float behind = lean[axis] > 0 ? 0.0f : lean[axis] < 0 ? room - edge : 0.5f * room;
        const float cell = std::floor((bounds.min[axis] - behind) * inverse);
        // Written as negations so that not-a-number fails too, and done before the conversions to
        // integers below. A mover without a region is simply checked against its whole class.
        if (!(std::abs(cell) < kFarthestCell) || !(reach < kWidestReach)) return false;
        region.min[axis] = cell * edge;
        region.max[axis] = (cell + 1 + reach) * edge;
        // With large coordinates float rounding can push a side inside the bounds. The lists are
        // valid just for movers wholly inside their region, so such a region is refused.
        if (!(region.min[axis] <= bounds.min[axis] && bounds.max[axis] <= region.max[axis])) return false;
        kind |= static_cast<std::uint64_t>(reach) << (8 * axis);
        // The offset makes a negative cell positive before it is packed. Together with class,
        // level and reaches it fixes the region exactly, so movers of one class with equal keys
        // can share a list.
        cells |= static_cast<std::uint64_t>(static_cast<std::int64_t>(cell) + kFarthestCell) << (21 * axis);
    }
    if (classId >= (1u << 31)) return false;
    region.key = {kind, cells};
    return true;
}

// The list is made on first demand and shared by later movers until the next epoch. Making one can
// move lists_, listVolumes_ and listLanes_, so callers take references and spans after this call,
// and lists store offsets rather than pointers.
std::uint32_t StaticPairs::ListFor(const Region& region) {
    if (const std::uint32_t found = FindList(region.key); found != kNone) return found;
    const auto index = static_cast<std::uint32_t>(lists_.size());
    CellList& list = lists_.emplace_back();
    list.volumesAt = static_cast<std::uint32_t>(listVolumes_.size());
    list.spheres = true;
    // Only a volume whose bounds reach across the region's x can pass through it: those lie in a window of byLeft.
    const Class& regionClass = classes_[static_cast<std::size_t>(region.key.kind >> 32)];
    // A volume reaching the region's low x begins at most the widest extent before it. With widest
    // 10 and a region from 20 to 26, left edges from 10 to 26 need a look; one at 8 ends by 18.
    const float from = region.min.x - regionClass.widest;
    auto at = std::partition_point(regionClass.byLeft.begin(), regionClass.byLeft.end(),
                                   [&](std::uint32_t v) { return volumes_[v].bounds.min.x < from; });
    for (; at != regionClass.byLeft.end() && volumes_[*at].bounds.min.x <= region.max.x; ++at)
        if (Classify(volumes_[*at], region.min, region.max) == Side::Edge) listVolumes_.push_back(*at);
    // The window came in order of left edges. Place order is restored because Forget bisects the
    // list, and because changes found bit by bit must come out in wake-up order.
    std::sort(listVolumes_.begin() + list.volumesAt, listVolumes_.end());
    list.count = static_cast<std::uint32_t>(listVolumes_.size() - list.volumesAt);
    for (std::uint32_t k = list.volumesAt; k < listVolumes_.size(); ++k) {
        list.mask.set(listVolumes_[k], true);
        list.spheres = list.spheres && IsSphere(volumes_[listVolumes_[k]].packed);
    }
    if (list.spheres) {
        list.lanesAt = static_cast<std::uint32_t>(listLanes_.size());
        // Rounded up to whole blocks: five spheres take two, or 32 floats, and the three lanes
        // left over keep their not-a-number.
        const std::size_t blocks = (list.count + kLanes - 1) / kLanes;
        listLanes_.resize(listLanes_.size() + blocks * kLaneFloats, std::numeric_limits<float>::quiet_NaN());
        for (std::size_t k = 0; k < list.count; ++k) {
            // Sphere 5 is lane 1 of block 1, so its x is at float 17 of the list, y at 21, z at 25
            // and its radius at 29.
            float* lane = listLanes_.data() + list.lanesAt + (k / kLanes) * kLaneFloats + k % kLanes;
            const PackedShape& sphere = volumes_[listVolumes_[list.volumesAt + k]].packed;
            lane[0] = sphere.a.x;
            lane[kLanes] = sphere.a.y;
            lane[2 * kLanes] = sphere.a.z;
            lane[3 * kLanes] = sphere.radius;
        }
    }
    KeepList(region.key, index);
    return index;
}

// Bit k of the result stands for the list's volume k. As k moves in fours, a group's bits never
// straddle two words. The count must not exceed the bits of the result, which callers check before
// following a list.
StaticPairs::Bits StaticPairs::MeetsLanes(const float* lanes, std::size_t count, const Mover& mover) {
    Bits meets{};
    for (std::size_t k = 0; k < count; k += kLanes)
        meets[k / 64] |= std::uint64_t{MeetsFour(lanes + k / kLanes * kLaneFloats, *mover.packed, mover.bounds)}
                         << (k % 64);
    return meets;
}

StaticPairs::Bits StaticPairs::MeetsList(const CellList& list, const Mover& mover) const {
    Bits meets{};
    // The lanes need spheres on the one side and a sphere or capsule on the other; any other
    // combination goes through the single test, with the same meaning of the bits.
    if (list.spheres && IsSegment(*mover.packed)) {
        meets = MeetsLanes(listLanes_.data() + list.lanesAt, list.count, mover);
    } else {
        const std::span<const std::uint32_t> volumes = VolumesOf(list);
        for (std::size_t k = 0; k < volumes.size(); ++k)
            if (Meets(volumes_[volumes[k]], mover)) meets[k / 64] |= std::uint64_t{1} << (k % 64);
    }
    return meets;
}

// The buffers come from spare ones that an earlier instance gave back, so their room is reused.
// The destructor must give back to the same shelves as are taken from here.
StaticPairs::StaticPairs()
    : touchers_(SpareBuffers<std::vector<std::uint64_t>, StaticPairs>::TakeRoomiest()),
      cells_(SpareBuffers<std::vector<CellPlace>>::TakeRoomiest()),
      lists_(SpareBuffers<std::vector<CellList>>::TakeRoomiest()),
      listVolumes_(SpareBuffers<std::vector<std::uint32_t>, StaticPairs>::TakeRoomiest()),
      listLanes_(SpareBuffers<std::vector<float>, StaticPairs>::TakeRoomiest()),
      followers_(SpareBuffers<std::vector<Follower>>::TakeRoomiest()) {
    Spares(false);
}

namespace {
// Each buffer keeps to a shelf of its own, so that it takes back the room that it, not another, grew to.
template <int Shelf>
struct SpareShelf {};
// One function for both directions, so that a buffer's shelf number is written once and giving and
// taking cannot disagree.
template <int Shelf, class T>
void Exchange(std::vector<T>& buffer, bool give) {
    if (give)
        SpareBuffers<std::vector<T>, SpareShelf<Shelf>>::Give(std::move(buffer));
    else
        buffer = SpareBuffers<std::vector<T>, SpareShelf<Shelf>>::TakeRoomiest();
}
}  // namespace

// Buffers of one element type need different numbers, or they would share a shelf. A new scratch
// vector gets a line here with a number of its own.
void StaticPairs::Spares(bool give) {
    Exchange<0>(exitsMoverFirst_, give);
    Exchange<1>(exitsVolumeFirst_, give);
    Exchange<2>(exitsOther_, give);
    Exchange<3>(entersMoverFirst_, give);
    Exchange<4>(entersVolumeFirst_, give);
    Exchange<5>(entersOther_, give);
    Exchange<6>(exits_, give);
    Exchange<7>(enters_, give);
    Exchange<8>(stays_, give);
    Exchange<9>(sorting_, give);
    Exchange<10>(freeSlots_, give);
    Exchange<11>(goneSlots_, give);
    Exchange<12>(stayFollowers_, give);
    Exchange<13>(counts_, give);
    Exchange<14>(scratch_, give);
    Exchange<15>(touching_, give);
    Exchange<16>(changes_, give);
}

StaticPairs::~StaticPairs() {
    Spares(true);
    SpareBuffers<std::vector<Follower>>::Give(std::move(followers_));
    SpareBuffers<std::vector<std::uint64_t>, StaticPairs>::Give(std::move(touchers_));
    SpareBuffers<std::vector<CellPlace>>::Give(std::move(cells_));
    SpareBuffers<std::vector<CellList>>::Give(std::move(lists_));
    SpareBuffers<std::vector<std::uint32_t>, StaticPairs>::Give(std::move(listVolumes_));
    SpareBuffers<std::vector<float>, StaticPairs>::Give(std::move(listLanes_));
}

// Low places live in the fixed words and higher ones in far_, which grows when a bit beyond it is
// set. Clearing a bit beyond it does nothing, as that bit already reads as off. The bit number v %
// 64 suits both parts as long as kNear is a multiple of 64.
void StaticPairs::VolumeBits::set(std::uint32_t v, bool on) {
    std::uint64_t* word;
    if (v < kNear) {
        word = &near_[v / 64];
    } else {
        if (!on && !Far(v)) return;
        if (!Far(v)) far_.resize((v - kNear) / 64 + 1, 0);
        word = &far_[(v - kNear) / 64];
    }
    const std::uint64_t bit = std::uint64_t{1} << (v % 64);
    *word = on ? *word | bit : *word & ~bit;
}

// The slot noted by placing is used first, then the collider's own, and a new one is given out
// last. A new slot can move followers_ and touchers_, so references into them must be taken after
// this call.
std::uint32_t StaticPairs::SlotOf(const Mover& placed) {
    if (placed.slot != kNone) return placed.slot;
    Collider& mover = *placed.collider;
    if (mover.moverSlot_ != kNone) return mover.moverSlot_;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(followers_.size());
        followers_.emplace_back();
        // The volumes' rows of bits widen, doubling, as followers come.
        if (followers_.size() > toucherWords_ * 64) {
            // Rows lie end to end, so a wider row moves all the later ones: volume v's bits go
            // from v times the old width to v times the new. The added words are zero, meaning no
            // toucher.
            const std::size_t words = std::max<std::size_t>(2 * toucherWords_, 1);
            std::vector<std::uint64_t> wider(volumes_.size() * words, 0);
            for (std::size_t v = 0; v < volumes_.size(); ++v)
                std::copy_n(touchers_.begin() + static_cast<std::ptrdiff_t>(v * toucherWords_), toucherWords_,
                            wider.begin() + static_cast<std::ptrdiff_t>(v * words));
            touchers_.swap(wider);
            toucherWords_ = words;
        }
    }
    Follower& follower = followers_[slot];
    follower.collider = &mover;
    follower.wake = mover.wakeNumber_;
    follower.touch.clear();
    // Forces the full check on the first Follow, since an empty touch set says nothing about what
    // the mover meets already.
    follower.recheck = true;
    follower.list = kNone;
    mover.moverSlot_ = slot;
    // A reused slot may still hold the wakes of its former collider from an epoch change; left
    // there, they would give this mover exits for pairs it never had.
    if (epochTouching_.size() > slot) epochTouching_[slot].clear();
    return slot;
}

// Places are turned into wakes, which stay valid across epochs. The set must belong to the present
// epoch, as places of another would name different volumes.
void StaticPairs::TouchingOf(const Follower& follower, std::vector<std::uint32_t>& wakes) const {
    wakes.clear();
    follower.touch.ForEach([&](std::uint32_t v) { wakes.push_back(volumes_[v].wake); });
}

// Clears the pair on the follower's side in both forms, the set by place and the bit by list
// position, so that they stay in step. The volume's toucher bit and the pair count are left to the
// caller; the result says whether there was a pair to count.
bool StaticPairs::Forget(Follower& follower, std::uint32_t volume) {
    const bool had = follower.touch.test(volume);
    follower.touch.set(volume, false);
    // Numbers from kNoVolumes up are markers and not lists, so one comparison rules out both
    // having no volumes and having no list.
    if (follower.list < kNoVolumes) {
        const std::span<const std::uint32_t> named = VolumesOf(lists_[follower.list]);
        const auto at = std::lower_bound(named.begin(), named.end(), volume);
        if (at != named.end() && *at == volume) {
            const auto k = static_cast<std::size_t>(at - named.begin());
            follower.member[k / 64] &= ~(std::uint64_t{1} << (k % 64));
        }
    }
    return had;
}

// A moment of a volume and a mover goes with those in which the same side woke first.
void StaticPairs::AddMoment(std::uint32_t volume, std::uint32_t slot, const Follower& follower, Collider* first,
                            Collider* second, bool exit) {
    const std::uint32_t volumeWake = volumes_[volume].wake;
    // Movers are followed in wake-up order and their volumes in place order, so moments with the
    // mover first arrive sorted by key. Those with the volume first arrive sorted by mover and
    // need just the grouping that Order does.
    const Moment moment{KeyOf(volumeWake, follower.wake), volume, slot, first, second};
    if (follower.wake < volumeWake)
        (exit ? exitsMoverFirst_ : entersMoverFirst_).push_back(moment);
    else
        (exit ? exitsVolumeFirst_ : entersVolumeFirst_).push_back(moment);
}

// No colliders are stored: First and Second look them up when the pair is told, so one removed in
// between reads as null. The toucher bit waits for EndStage, which keeps a pair that begins out of
// the stays gathered from the rows.
void StaticPairs::Begin(std::uint32_t volume, std::uint32_t slot, const Follower& follower) {
    AddMoment(volume, slot, follower, nullptr, nullptr, false);
    ++pairCount_;
}

// Unlike an enter, an exit keeps its colliders, since the slot or place may be emptied before it
// is told. The caller clears the follower's touch bit; this clears the volume's side and the
// count.
void StaticPairs::End(std::uint32_t volume, std::uint32_t slot, Follower& follower) {
    Collider* own = volumes_[volume].collider;
    const bool volumeFirst = volumes_[volume].wake < follower.wake;
    AddMoment(volume, slot, follower, volumeFirst ? own : follower.collider, volumeFirst ? follower.collider : own,
              true);
    Untouch(volume, slot);
    --pairCount_;
}

// A pair with a volume that left play: told from its collider, which the volumes no longer list.
void StaticPairs::EndGone(Collider* volume, std::uint32_t volumeWake, Follower& follower) {
    const bool volumeFirst = volumeWake < follower.wake;
    exitsOther_.push_back({KeyOf(volumeWake, follower.wake), kNone, kNone, volumeFirst ? volume : follower.collider,
                           volumeFirst ? follower.collider : volume});
    --pairCount_;
}

void StaticPairs::Untouch(std::uint32_t volume, std::uint32_t slot) {
    TouchersOf(volume)[slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
}

// Meant for two passes: the first fetches the follower's record, the second reads it to fetch the
// sphere lanes it names. Four spheres fill 64 bytes, and at * 4 turns a sphere's index into a
// float's, as each takes four floats.
void StaticPairs::Prefetch(std::uint32_t slot, bool list) const {
    if (slot >= followers_.size()) return;
    const Follower& follower = followers_[slot];
    if (!list) {
        __builtin_prefetch(&follower);
        __builtin_prefetch(reinterpret_cast<const char*>(&follower) + 64);
        return;
    }
    if (follower.list >= kNoVolumes || !follower.spheres) return;
    for (std::size_t at = 0; at < follower.count; at += kLanes)
        __builtin_prefetch(listLanes_.data() + follower.lanesAt + at * 4);
}

void StaticPairs::Follow(const Mover& mover) {
    const std::uint32_t slot = SlotOf(mover);
    Follower& follower = followers_[slot];
    // Marks the follower as seen in this stage; ListEveryStay passes over those that were not.
    follower.stage = stage_;
    follower.hearsStay = mover.hearsStay;
    follower.owner = mover.owner;
    if (mover.hearsStay) stayFollowers_.push_back(slot);
    // What is known of the mover holds just while the volumes, its layer, mask and trigger flag
    // are those of its last full check. A recheck request, set when a pair was dropped or its
    // volume removed, overrides all of that.
    const bool current = !follower.recheck && follower.epoch == epoch_ && follower.layer == mover.layer &&
                         follower.pairLayers == mover.pairLayers && follower.trigger == mover.trigger;
    // The class has no volume it may pair with, so wherever the mover goes nothing can begin or
    // end until the epoch or its class changes.
    if (current && follower.list == kNoVolumes) return;
    const glm::vec3& low = follower.low;
    const glm::vec3& high = follower.high;
    const Aabb& bounds = mover.bounds;
    // The common case: the mover's bounds still lie in the region its list was made for, sides
    // included, so volumes not on the list cannot have changed.
    if (current && follower.list != kNone && low.x <= bounds.min.x && low.y <= bounds.min.y && low.z <= bounds.min.z &&
        bounds.max.x <= high.x && bounds.max.y <= high.y && bounds.max.z <= high.z) {
        TestList(follower, slot, mover);
        return;
    }
    const std::uint32_t classId = current ? follower.classId : ClassOf(mover);
    const Class& moverClass = classes_[classId];
    Region region;
    // On an axis along which it has gone half a cell or more since its region was chosen, it walks on the same way.
    // (A mover leaves a region whose room lies on both sides once it has gone about a cell.)
    glm::ivec3 lean{0};
    if (follower.list < kNoVolumes) {
        // With an edge of 1, a mover that went 0.7 up an axis since its region was chosen leans
        // up, while one that went 0.4 keeps room on both sides. The room then lies ahead, so the
        // next change of region comes later.
        const float half = std::ldexp(0.5f, CellLevel(bounds));
        for (int axis = 0; axis < 3; ++axis) {
            const float gone = bounds.min[axis] - follower.anchor[axis];
            lean[axis] = gone > half ? 1 : gone < -half ? -1 : 0;
        }
    }
    const bool inRegion = RegionOf(classId, bounds, lean, region);
    // The two regions must overlap: a volume whose edge crosses neither then holds both or misses
    // both. For regions apart, an edge could lie in the gap between them unnoticed, so a full
    // check is needed.
    if (current && inRegion && follower.list != kNone && region.min.x <= high.x && low.x <= region.max.x &&
        region.min.y <= high.y && low.y <= region.max.y && region.min.z <= high.z && low.z <= region.max.z &&
        TestMovedList(follower, slot, mover, region))
        return;
    // The full check comes before the epoch is stored, because CheckAll compares the old one to
    // know how the follower's former pairs were kept.
    CheckAll(follower, slot, mover, moverClass);
    follower.ownsVolumes = std::binary_search(volumeOwners_.begin(), volumeOwners_.end(), mover.owner);
    follower.classId = classId;
    follower.epoch = epoch_;
    follower.layer = mover.layer;
    follower.pairLayers = mover.pairLayers;
    follower.trigger = mover.trigger;
    follower.recheck = false;
    // kNone leaves the follower without a list, so its next Follow makes a full check again. That
    // is also the outcome when there is no region or when the list has more volumes than the
    // member bits can hold.
    follower.list = moverClass.volumes.empty() ? kNoVolumes : kNone;
    if (inRegion && !moverClass.volumes.empty()) {
        const std::uint32_t list = ListFor(region);
        if (lists_[list].count <= kListWords * 64) TakeList(follower, list, region, bounds.min);
    }
    Settle(follower);
}

// The mover against every volume of its class: the pairs found replace those it had (by wake-up number, as those of a
// last epoch are kept).
void StaticPairs::CheckAll(Follower& follower, std::uint32_t slot, const Mover& mover, const Class& moverClass) {
    // In a new epoch the former pairs are the wakes saved by BeginStage, or none for a slot given
    // out since; within an epoch they are read from the touch set. Both come in rising order.
    const bool anew = follower.epoch != epoch_;
    if (anew && slot < epochTouching_.size()) {
        touching_.swap(epochTouching_[slot]);
        epochTouching_[slot].clear();
    } else if (anew)
        touching_.clear();
    else
        TouchingOf(follower, touching_);
    follower.touch.clear();
    std::size_t before = 0;
    const std::vector<std::uint32_t>& had = touching_;
    // In a new epoch the toucher rows were emptied, so there is no bit to clear, and the collider
    // is found by wake among present or departed volumes. Within an epoch the volume's place
    // serves.
    const auto ended = [&](std::uint32_t wake) {
        if (const std::uint32_t v = VolumeByWake(wake); v != kNone && !anew)
            End(v, slot, follower);
        else
            EndGone(VolumeColliderByWake(wake), wake, follower);
    };
    // A merge by wake: had 2 and 5, meets 5 and 9, so 2 ends, 5 goes on and 9 begins. What remains
    // in had after the last volume met has ended as well.
    for (const std::uint32_t v : moverClass.volumes) {
        const Placed& volume = volumes_[v];
        if (volume.owner == mover.owner || !Meets(volume, mover)) continue;
        while (before < had.size() && had[before] < volume.wake) ended(had[before++]);
        if (before < had.size() && had[before] == volume.wake) {
            ++before;
            // A pair carried over from the last epoch is a continuing one, so its bit goes
            // straight back into the emptied row; it would otherwise be missed among the volume's
            // stays.
            if (anew) SetToucher(v, slot);
        } else {
            Begin(v, slot, follower);
        }
        follower.touch.set(v, true);
    }
    while (before < had.size()) ended(had[before++]);
    touching_.clear();
}

// Translates the touch set into bits by list position, the form that TestList compares whole words
// at a time. Volumes of the mover's own object are marked in own, so that meeting them does not
// count as a change.
void StaticPairs::Settle(Follower& follower) {
    follower.member.fill(0);
    follower.own.fill(0);
    if (follower.list >= kNoVolumes) return;
    const std::span<const std::uint32_t> volumes = VolumesOf(lists_[follower.list]);
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        const std::uint64_t bit = std::uint64_t{1} << (k % 64);
        if (follower.touch.test(volumes[k])) follower.member[k / 64] |= bit;
        if (follower.ownsVolumes && volumes_[volumes[k]].owner == follower.owner) follower.own[k / 64] |= bit;
    }
}

void StaticPairs::TakeList(Follower& follower, std::uint32_t list, const Region& region, glm::vec3 anchor) {
    const CellList& taken = lists_[list];
    follower.list = list;
    follower.low = region.min;
    follower.high = region.max;
    follower.anchor = anchor;
    // The list's facts are copied so that testing and prefetching a sphere list can do without the
    // list record. They stay true for the epoch, as a finished list is not altered.
    follower.spheres = taken.spheres;
    follower.lanesAt = taken.lanesAt;
    follower.count = taken.count;
}

// The mover within its region: only the volumes whose edge passes through the region may have changed.
void StaticPairs::TestList(Follower& follower, std::uint32_t slot, const Mover& mover) {
    const Bits meets = follower.spheres && IsSegment(*mover.packed)
                           ? MeetsLanes(listLanes_.data() + follower.lanesAt, follower.count, mover)
                           : MeetsList(lists_[follower.list], mover);
    // Exclusive or leaves the bits that turned over: member 0110 against meets 0011 gives 0101, so
    // volume 0 begins and volume 2 ends. A word without changes is skipped before the volumes'
    // names are read.
    for (std::size_t w = 0; w * 64 < follower.count; ++w) {
        if (((meets[w] ^ follower.member[w]) & ~follower.own[w]) == 0) continue;
        const std::span<const std::uint32_t> volumes = VolumesOf(lists_[follower.list]);
        // Each step clears the lowest set bit, so changes are handled in list order, which is
        // wake-up order.
        for (std::uint64_t changed = (meets[w] ^ follower.member[w]) & ~follower.own[w]; changed != 0;
             changed &= changed - 1) {
            const std::size_t k = w * 64 + static_cast<std::size_t>(std::countr_zero(changed));
            const bool meetsNow = (meets[w] >> (k % 64)) & 1u;
            follower.touch.set(volumes[k], meetsNow);
            if (meetsNow)
                Begin(volumes[k], slot, follower);
            else
                End(volumes[k], slot, follower);
        }
        follower.member[w] = meets[w] & ~follower.own[w];
    }
}

// The mover in a region that overlaps its last: the volumes of the new region's list are tested; one of the old list
// only is not, as its edge misses the new region, which it therefore surely holds or misses as a whole: the region's
// middle says which. Any other volume holds or misses both regions alike, so its pair is as it was. The pairs that
// turn over are told in the volumes' order. False when the new list is too long to follow bit by bit.
bool StaticPairs::TestMovedList(Follower& follower, std::uint32_t slot, const Mover& mover, const Region& region) {
    // The new list is made before any reference is taken, since making it can move the lists and
    // their contents.
    const std::uint32_t listIndex = ListFor(region);
    const CellList& old = lists_[follower.list];
    const CellList& now = lists_[listIndex];
    // Checked before the follower is changed, so that Follow can go on to a full check from an
    // intact state.
    if (now.count > kListWords * 64) return false;
    const std::span<const std::uint32_t> oldVolumes = VolumesOf(old);
    const std::span<const std::uint32_t> nowVolumes = VolumesOf(now);
    const Bits meets = MeetsList(now, mover);
    const glm::vec3 middle = 0.5f * (region.min + region.max);
    changes_.clear();
    // The old list's volumes that the new one does not name and that the mover touched.
    const float* oldLanes = old.spheres ? listLanes_.data() + old.lanesAt : nullptr;
    for (std::size_t k = 0; k < oldVolumes.size(); ++k) {
        const std::uint32_t v = oldVolumes[k];
        if (((follower.own[k / 64] >> (k % 64)) & 1u) || now.mask.test(v)) continue;
        bool holds = false;
        // The centre and radius are read from the old list's lanes when it has them, and otherwise
        // from the volume. A volume that is no sphere keeps holds at false, as Classify leaves it
        // off a list just when the bounds miss the region.
        if (oldLanes) {
            const float* lane = oldLanes + (k / kLanes) * kLaneFloats + k % kLanes;
            const glm::vec3 offset = middle - glm::vec3(lane[0], lane[kLanes], lane[2 * kLanes]);
            holds = glm::dot(offset, offset) < lane[3 * kLanes] * lane[3 * kLanes];
        } else if (const Placed& volume = volumes_[v]; IsSphere(volume.packed)) {
            const glm::vec3 offset = middle - volume.packed.a;
            holds = glm::dot(offset, offset) < volume.packed.radius * volume.packed.radius;
        }
        if (holds != (((follower.member[k / 64] >> (k % 64)) & 1u) != 0)) changes_.push_back({v, v});
    }
    Bits member{};
    Bits own{};
    for (std::size_t k = 0; k < nowVolumes.size(); ++k) {
        const std::uint32_t v = nowVolumes[k];
        const std::uint64_t bit = std::uint64_t{1} << (k % 64);
        if (follower.ownsVolumes && volumes_[v].owner == mover.owner) {
            own[k / 64] |= bit;
            continue;
        }
        const bool meetsNow = (meets[k / 64] & bit) != 0;
        if (meetsNow) member[k / 64] |= bit;
        // Compared with the touch set and not with the member bits, because a volume new to the
        // list has no bit in the old positions.
        if (meetsNow != follower.touch.test(v)) changes_.push_back({v, v});
    }
    if (!changes_.empty()) {
        // Changes from the old list precede those from the new one, so they are sorted together to
        // keep the mover's moments in key order. No volume is in both parts, as the first skips
        // what the new list names.
        std::sort(changes_.begin(), changes_.end(),
                  [](const Change& a, const Change& b) { return a.volume < b.volume; });
        for (const Change& change : changes_) {
            // Each entry is a pair that turned over, so its new state is the opposite of the touch
            // bit. That is why an entry needs no more than the volume.
            const bool meetsNow = !follower.touch.test(change.volume);
            follower.touch.set(change.volume, meetsNow);
            if (meetsNow)
                Begin(change.volume, slot, follower);
            else
                End(change.volume, slot, follower);
        }
    }
    follower.member = member;
    follower.own = own;
    TakeList(follower, listIndex, region, mover.bounds.min);
    return true;
}

// Ends all pairs of a mover that takes no part any more and frees its slot. It belongs between
// BeginStage, which empties the exit lists, and EndFollowing, which sorts them; a mover without a
// slot has nothing to end.
void StaticPairs::Leave(Collider& mover) {
    if (mover.moverSlot_ == kNone) return;
    const std::uint32_t slot = mover.moverSlot_;
    Follower& follower = followers_[slot];
    const bool anew = follower.epoch != epoch_;
    if (anew && slot < epochTouching_.size())
        touching_.swap(epochTouching_[slot]);
    else
        TouchingOf(follower, touching_);
    for (const std::uint32_t wake : touching_) {
        if (const std::uint32_t v = VolumeByWake(wake); v != kNone && !anew) Untouch(v, slot);
        // The exits read follower.collider, so the slot is emptied after this loop.
        EndGone(VolumeColliderByWake(wake), wake, follower);
    }
    touching_.clear();
    follower.touch.clear();
    follower.list = kNone;
    follower.collider = nullptr;
    mover.moverSlot_ = kNone;
    freeSlots_.push_back(slot);
}

void StaticPairs::Order(std::vector<Moment>& out, std::vector<Moment>& moverFirst, std::vector<Moment>& volumeFirst,
                        std::vector<Moment>& other) {
    // The moments whose volume woke first were found in the movers' order: grouped by volume, stably, they are in
    // key order.
    counts_.assign(volumes_.size() + 1, 0);
    // A counting sort: counts are stored one place up, so the running sums give each group's
    // start. Volumes 1, 0, 1 give counts 0, 1, 2 and starts 0 and 1 for the two groups; the
    // moments land at 1, 0 and 2, with equals in their old order.
    for (const Moment& m : volumeFirst) ++counts_[m.volume + 1];
    for (std::size_t v = 1; v < counts_.size(); ++v) counts_[v] += counts_[v - 1];
    sorting_.resize(volumeFirst.size());
    for (const Moment& m : volumeFirst) sorting_[counts_[m.volume]++] = m;
    const auto byKey = [](const Moment& a, const Moment& b) { return a.key < b.key; };
    std::sort(other.begin(), other.end(), byKey);
    out.clear();
    out.reserve(moverFirst.size() + sorting_.size() + other.size());
    std::size_t a = 0;
    std::size_t b = 0;
    std::size_t c = 0;
    // Stands for an exhausted list. It is above any pair's key, since the two halves of a key
    // differ and cannot both be all ones.
    constexpr std::uint64_t kEnd = ~std::uint64_t{0};
    while (a < moverFirst.size() || b < sorting_.size() || c < other.size()) {
        const std::uint64_t ka = a < moverFirst.size() ? moverFirst[a].key : kEnd;
        const std::uint64_t kb = b < sorting_.size() ? sorting_[b].key : kEnd;
        const std::uint64_t kc = c < other.size() ? other[c].key : kEnd;
        // A three-way merge that takes the smallest key; the first list needs no sorting because
        // its moments arrived in order.
        if (ka <= kb && ka <= kc)
            out.push_back(moverFirst[a++]);
        else if (kb <= kc)
            out.push_back(sorting_[b++]);
        else
            out.push_back(other[c++]);
    }
}

// To be called once the last mover has been followed or has left. The later steps bisect enters_
// by key and refer to its places, so it must be sorted and must not change from here on.
void StaticPairs::EndFollowing() {
    Order(exits_, exitsMoverFirst_, exitsVolumeFirst_, exitsOther_);
    Order(enters_, entersMoverFirst_, entersVolumeFirst_, entersOther_);
}

void StaticPairs::ListStays() {
    // Asked after the exits: what the volumes' objects can act on for the rest of the stage.
    for (std::size_t v = 0; v < volumes_.size(); ++v) {
        const Placed& volume = volumes_[v];
        canEnter_[v] = canStay_[v] = 1;
        // The number of components is noted with the answers, so that a component added afterwards
        // makes them void; see VolumeHearsEnter.
        componentsAsked_[v] = volume.owner->components().size();
        const GameObject::TriggerHearers* hearers = volume.owner->triggerHearers();
        // Without a record of hearers the answers stay at yes, which costs some needless telling
        // but loses no message.
        if (!hearers) continue;
        // Bit i of the mask stands for the object's component i. One that is active, enabled and
        // able to act is enough, so the search stops there.
        const auto anyCan = [&](std::uint8_t mask, bool (Component::*can)() const) {
            for (unsigned left = mask; left != 0; left &= left - 1) {
                const Component& c = *volume.owner->components()[static_cast<std::size_t>(std::countr_zero(left))];
                if (c.isActiveAndEnabled() && (c.*can)()) return true;
            }
            return false;
        };
        canEnter_[v] = anyCan(hearers->enter, &Component::CanActOnTriggerEnter) ? 1 : 0;
        canStay_[v] = volume.hearsStay && anyCan(hearers->stay, &Component::CanActOnTriggerStay) ? 1 : 0;
    }
    sorting_.clear();
    // A pair that begins in this stage gets its enter and no stay, so pairs read from the touch
    // sets must be looked up among the enters.
    const auto begun = [&](std::uint64_t key) {
        return std::binary_search(enters_.begin(), enters_.end(), Moment{key},
                                  [](const Moment& a, const Moment& b) { return a.key < b.key; });
    };
    for (std::uint32_t v = 0; v < volumes_.size(); ++v) {
        if (!canStay_[v]) continue;
        // Pairs from the volumes' side. The rows gain a beginning pair just at EndStage, so no
        // look at the enters is needed here.
        const std::uint64_t* bits = TouchersOf(v);
        for (std::size_t w = 0; w < toucherWords_; ++w)
            for (std::uint64_t left = bits[w]; left != 0; left &= left - 1) {
                const auto slot = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(left)));
                sorting_.push_back({KeyOf(volumes_[v].wake, followers_[slot].wake), v, slot, nullptr, nullptr});
            }
    }
    // Pairs from the movers' side, for those whose object hears stays even if the volume's does
    // not. A pair that both sides want is collected twice.
    for (const std::uint32_t slot : stayFollowers_) {
        const Follower& follower = followers_[slot];
        TouchingOf(follower, touching_);
        for (const std::uint32_t wake : touching_) {
            const std::uint64_t key = KeyOf(wake, follower.wake);
            if (!begun(key)) sorting_.push_back({key, VolumeByWake(wake), slot, nullptr, nullptr});
        }
    }
    for (const std::uint64_t key : volumePairs_) {
        const std::uint32_t a = VolumeByWake(static_cast<std::uint32_t>(key >> 32));
        const std::uint32_t b = VolumeByWake(static_cast<std::uint32_t>(key));
        if ((canStay_[a] || canStay_[b] || volumes_[a].hearsStay || volumes_[b].hearsStay) && !begun(key))
            sorting_.push_back({key, a, kOtherVolume | b, nullptr, nullptr});
    }
    std::sort(sorting_.begin(), sorting_.end(), [](const Moment& a, const Moment& b) { return a.key < b.key; });
    stays_.clear();
    // After the sort the doubles are neighbours, so comparing with the last one kept leaves one
    // stay for each key.
    for (const Moment& m : sorting_)
        if (stays_.empty() || stays_.back().key != m.key) stays_.push_back(m);
}

// Lists the continuing pairs without asking who can hear them. Each follower gives each of its
// volumes once, so there are no doubles to remove as in ListStays.
void StaticPairs::ListEveryStay() {
    const auto begun = [&](std::uint64_t key) {
        return std::binary_search(enters_.begin(), enters_.end(), Moment{key},
                                  [](const Moment& a, const Moment& b) { return a.key < b.key; });
    };
    sorting_.clear();
    for (std::uint32_t slot = 0; slot < followers_.size(); ++slot) {
        const Follower& follower = followers_[slot];
        // Passes over free slots and followers that were not followed in this stage, whose touch
        // sets may not reflect it.
        if (!follower.collider || follower.stage != stage_) continue;
        TouchingOf(follower, touching_);
        for (const std::uint32_t wake : touching_) {
            const std::uint64_t key = KeyOf(wake, follower.wake);
            if (!begun(key)) sorting_.push_back({key, VolumeByWake(wake), slot, nullptr, nullptr});
        }
    }
    for (const std::uint64_t key : volumePairs_)
        if (!begun(key))
            sorting_.push_back({key, VolumeByWake(static_cast<std::uint32_t>(key >> 32)),
                                kOtherVolume | VolumeByWake(static_cast<std::uint32_t>(key)), nullptr, nullptr});
    std::sort(sorting_.begin(), sorting_.end(), [](const Moment& a, const Moment& b) { return a.key < b.key; });
    stays_.assign(sorting_.begin(), sorting_.end());
}

// A no from ListStays holds just while the object has the number of components it had when asked;
// after a change the answer is yes, so that a new component is not passed over.
bool StaticPairs::VolumeHearsEnter(std::uint32_t volume) const {
    return canEnter_[volume] || volumes_[volume].owner->components().size() != componentsAsked_[volume];
}

bool StaticPairs::VolumeHearsStay(std::uint32_t volume) const {
    return canStay_[volume] || volumes_[volume].owner->components().size() != componentsAsked_[volume];
}

// For enters and stays, which name places and slots. The collider is read at the moment of the
// call, so it is null if it was removed while earlier pairs were told. Exits carry their colliders
// and may have kNone as volume, which must not be looked up here.
Collider* StaticPairs::First(const Moment& moment) const {
    const Placed& volume = volumes_[moment.volume];
    if (moment.other & kOtherVolume) return volume.collider;
    const Follower& follower = followers_[moment.other];
    return volume.wake < follower.wake ? volume.collider : follower.collider;
}

Collider* StaticPairs::Second(const Moment& moment) const {
    const Placed& volume = volumes_[moment.volume];
    if (moment.other & kOtherVolume) return volumes_[moment.other & ~kOtherVolume].collider;
    const Follower& follower = followers_[moment.other];
    return volume.wake < follower.wake ? follower.collider : volume.collider;
}

// unbegun holds places in enters_ in rising order, so one cursor suffices to match them. It runs
// after the telling, when slots and rows may change again.
void StaticPairs::EndStage(std::span<const std::uint32_t> unbegun) {
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < enters_.size(); ++i) {
        const Moment& m = enters_[i];
        const bool dropped = next < unbegun.size() && unbegun[next] == i;
        if (dropped) ++next;
        if (m.other & kOtherVolume) {
            if (!dropped) continue;
            volumePairs_.erase(std::lower_bound(volumePairs_.begin(), volumePairs_.end(), m.key));
            --pairCount_;
            continue;
        }
        Follower& follower = followers_[m.other];
        if (!dropped) {
            // The pair has had its enter, so from the next stage the volume's row offers it as a
            // stay.
            SetToucher(m.volume, m.other);
            continue;
        }
        // Tested anew next stage, against every volume: the pair may begin then.
        if (Forget(follower, m.volume)) --pairCount_;
        follower.recheck = true;
    }
    // Followers whose colliders went while the stage told its pairs.
    for (const std::uint32_t slot : goneSlots_) {
        Follower& follower = followers_[slot];
        TouchingOf(follower, touching_);
        for (const std::uint32_t wake : touching_)
            if (const std::uint32_t v = VolumeByWake(wake); v != kNone) Untouch(v, slot);
        pairCount_ -= touching_.size();
        follower.touch.clear();
        follower.list = kNone;
        freeSlots_.push_back(slot);
    }
    goneSlots_.clear();
}

// Takes a collider out at once. While a stage is telling its pairs, it is merely made unreachable
// and the clearing up waits; otherwise its exits are added to ended in key order, for the caller
// to tell.
void StaticPairs::Remove(Collider& collider, bool telling, std::vector<Moment>& ended) {
    // Exits hold pointers of their own, so the ones that name the collider are blanked. Enters and
    // stays need nothing, as they look it up through the place or slot that is emptied here.
    const auto silence = [&](std::vector<Moment>& moments) {
        for (Moment& m : moments) {
            if (m.first == &collider) m.first = nullptr;
            if (m.second == &collider) m.second = nullptr;
        }
    };
    if (collider.volumeAt_ >= 0) {
        const auto v = static_cast<std::uint32_t>(collider.volumeAt_);
        volumes_[v].collider = nullptr;
        collider.volumeAt_ = -1;
        if (telling) {
            silence(exits_);
            return;
        }
        const Placed& volume = volumes_[v];
        // The caller's list may hold other moments already; only the part added from here on is
        // sorted at the end.
        const std::size_t from = ended.size();
        for (std::size_t w = 0; w < toucherWords_; ++w)
            for (std::uint64_t left = TouchersOf(v)[w]; left != 0; left &= left - 1) {
                const auto slot = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(left)));
                Follower& follower = followers_[slot];
                const bool volumeFirst = volume.wake < follower.wake;
                ended.push_back({KeyOf(volume.wake, follower.wake), kNone, kNone,
                                 volumeFirst ? &collider : follower.collider,
                                 volumeFirst ? follower.collider : &collider});
                // Clears the follower's side while the row is being read; the row itself is
                // emptied after the walk. The recheck makes the follower's next test a full one.
                Forget(follower, v);
                follower.recheck = true;
                --pairCount_;
            }
        std::fill_n(TouchersOf(v), toucherWords_, 0);
        // The predicate also records the exit of each pair it drops, so it must run once for each
        // key, which erase_if does.
        std::erase_if(volumePairs_, [&](std::uint64_t key) {
            const auto a = static_cast<std::uint32_t>(key >> 32);
            const auto b = static_cast<std::uint32_t>(key);
            if (a != volume.wake && b != volume.wake) return false;
            ended.push_back({key, kNone, kNone, a == volume.wake ? &collider : VolumeColliderByWake(a),
                             b == volume.wake ? &collider : VolumeColliderByWake(b)});
            --pairCount_;
            return true;
        });
        std::sort(ended.begin() + static_cast<std::ptrdiff_t>(from), ended.end(),
                  [](const Moment& a, const Moment& b) { return a.key < b.key; });
        return;
    }
    if (collider.moverSlot_ == kNone) return;
    const std::uint32_t slot = collider.moverSlot_;
    Follower& follower = followers_[slot];
    if (telling) {
        follower.collider = nullptr;
        collider.moverSlot_ = kNone;
        goneSlots_.push_back(slot);
        silence(exits_);
        return;
    }
    // Its pairs, by the volumes' wake-up numbers, are in key order.
    TouchingOf(follower, touching_);
    for (const std::uint32_t wake : touching_) {
        // The volume's collider can be null here if it has gone already; the exit then has one
        // side to tell.
        Collider* volume = VolumeColliderByWake(wake);
        const bool volumeFirst = wake < follower.wake;
        ended.push_back({KeyOf(wake, follower.wake), kNone, kNone, volumeFirst ? volume : &collider,
                         volumeFirst ? &collider : volume});
        if (const std::uint32_t v = VolumeByWake(wake); v != kNone) Untouch(v, slot);
    }
    pairCount_ -= touching_.size();
    follower.touch.clear();
    follower.list = kNone;
    follower.collider = nullptr;
    collider.moverSlot_ = kNone;
    // With no telling under way, no moment still to be told refers to the slot, so it can be given
    // out again at once.
    freeSlots_.push_back(slot);
}

}  // namespace engine
