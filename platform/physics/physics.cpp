#include "platform/physics/physics.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/guarded.hpp"
#include "platform/core/log.hpp"
#include "platform/core/spare_buffers.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/overlap.hpp"
#include "platform/physics/shape_raycast.hpp"

namespace engine {
namespace {

using Moment = void (Component::*)(Collider&);

// Every active, enabled component of the collider's object that overrides the moment (Mask, or Hears past the
// masks, says which do) hears it; components added meanwhile do not.
template <std::uint8_t GameObject::TriggerHearers::*Mask, bool (Component::*Hears)() const>
void Tell(Collider& self, Collider& other, Moment moment, const char* name) {
    if (!other.heardByOthers) return;
    GameObject& object = self.gameObject();
    if (!object.mayHearTrigger(Mask)) return;
    if (const GameObject::TriggerHearers* hearers = object.triggerHearers()) {
        for (unsigned left = hearers->*Mask; left != 0; left &= left - 1) {
            Component& component = *object.components()[static_cast<std::size_t>(std::countr_zero(left))];
            if (component.isActiveAndEnabled()) Guarded(name, object, [&] { (component.*moment)(other); });
        }
        return;
    }
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object.components()[i];
        if ((component.*Hears)() && component.isActiveAndEnabled())
            Guarded(name, object, [&] { (component.*moment)(other); });
    }
}

void TellEnter(Collider& self, Collider& other) {
    Tell<&GameObject::TriggerHearers::enter, &Component::hearsTriggerEnter>(self, other, &Component::OnTriggerEnter,
                                                                            "OnTriggerEnter");
}

void TellStay(Collider& self, Collider& other) {
    Tell<&GameObject::TriggerHearers::stay, &Component::hearsTriggerStay>(self, other, &Component::OnTriggerStay,
                                                                          "OnTriggerStay");
}

void TellExit(Collider& self, Collider& other) {
    Tell<&GameObject::TriggerHearers::exit, &Component::hearsTriggerExit>(self, other, &Component::OnTriggerExit,
                                                                          "OnTriggerExit");
}

constexpr std::size_t kTellAhead = 8;  // pairs between asking for a pair's memory and reading it

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The whole mask pairs with every object, on a layer in range or not.
bool PairsWith(int mask, int layer) { return mask == ~0 || InMask(layer, mask); }

constexpr std::uint64_t kNoKey = ~std::uint64_t{0};

}  // namespace

// The pair lists take the buffers of the last world's physics, and give them back.
Physics::Physics(World& world)
    : world_(world),
      staticEnded_(SpareBuffers<std::vector<StaticPairs::Moment>>::TakeRoomiest()),
      overlapping_(SpareBuffers<std::vector<Overlap>>::TakeRoomiest()),
      touching_(SpareBuffers<std::vector<Overlap>>::TakeRoomiest()),
      endingSpare_(SpareBuffers<std::vector<Ending>>::TakeRoomiest()),
      mergedSpare_(SpareBuffers<std::vector<Ending>>::TakeRoomiest()),
      toTell_(SpareBuffers<std::vector<Telling>>::TakeRoomiest()) {}

Physics::~Physics() {
    for (Collider* collider : colliders_)
        if (collider) collider->physics_ = nullptr;
    SpareBuffers<std::vector<Overlap>>::Give(std::move(overlapping_));
    SpareBuffers<std::vector<Overlap>>::Give(std::move(touching_));
    SpareBuffers<std::vector<Ending>>::Give(std::move(endingSpare_));
    SpareBuffers<std::vector<Ending>>::Give(std::move(mergedSpare_));
    SpareBuffers<std::vector<Telling>>::Give(std::move(toTell_));
    SpareBuffers<std::vector<StaticPairs::Moment>>::Give(std::move(staticEnded_));
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return World::Current().Get<Physics>().Cast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

std::size_t Physics::colliderCount() const { return colliderCount_; }

void Physics::Add(Collider& collider) {
    collider.physics_ = this;
    collider.index_ = static_cast<std::uint32_t>(colliders_.size());
    collider.wakeNumber_ = nextWakeNumber_++;
    colliders_.push_back(&collider);
    ++colliderCount_;
}

void Physics::Remove(Collider& collider, bool deliverExits) {
    colliders_[collider.index_] = nullptr;
    if (collider.placedAt_ >= 0) placed_[static_cast<std::size_t>(collider.placedAt_)] = nullptr;
    collider.physics_ = nullptr;
    --colliderCount_;
    // Gone in the middle of the stage's telling (a scene loaded at once): its pairs are not told again, and its
    // exits wait for no one.
    if (delivering_) {
        std::replace(previous_.begin(), previous_.end(), &collider, static_cast<Collider*>(nullptr));
        statics_.Remove(collider, true, staticEnded_);
        return;
    }
    staticEnded_.clear();
    statics_.Remove(collider, false, staticEnded_);
    if (!deliverExits) return;

    // A buffer kept from the last removal; an exit that removes another collider finds it taken and makes its own.
    std::vector<Ending> ending = std::move(endingSpare_);
    endingSpare_ = {};
    // Only a collider placed by the last stage touches anything; a pair whose other side has gone has ended.
    if (collider.placedAt_ >= 0 && !touching_.empty()) {
        const auto at = static_cast<std::uint32_t>(collider.placedAt_);
        const auto end = [&](const Overlap& pair) {
            Collider* first = pair.first == at ? &collider : placed_[pair.first];
            Collider* second = pair.second == at ? &collider : placed_[pair.second];
            if (first && second) ending.push_back({pair.key, Ref<Collider>(*first), Ref<Collider>(*second)});
        };
        FindRuns();
        const std::size_t runCount = runs_.size() - 1;
        // A few removals search the runs; once they would have cost as much as indexing every pair, it is indexed.
        if (!indexed_ && (searches_ + 1) * runCount * kSearchCost > touching_.size()) IndexTouching();
        if (indexed_) {
            for (std::uint32_t k = byColliderStart_[at]; k < byColliderStart_[at + 1]; ++k)
                end(touching_[byCollider_[k]]);
        } else {
            ++searches_;
            // Its pairs as the later collider lie one in each run of an earlier one, then come its own.
            for (std::size_t r = 0; r < runCount; ++r) {
                const auto from = touching_.begin() + runs_[r];
                const auto to = touching_.begin() + runs_[r + 1];
                if (from->first == at) {
                    std::for_each(from, to, end);
                    break;
                }
                if ((from->key >> 32) > collider.wakeNumber_) break;  // the runs from here are of later ones
                const std::uint64_t key = (from->key & ~std::uint64_t{0xffffffff}) | collider.wakeNumber_;
                const auto found =
                    std::lower_bound(from, to, key, [](const Overlap& pair, std::uint64_t k) { return pair.key < k; });
                if (found != to && found->key == key) end(*found);
            }
        }
    }
    // Its pairs with static colliders, among the others in key order.
    if (!staticEnded_.empty()) {
        std::vector<Ending> merged = std::move(mergedSpare_);
        mergedSpare_ = {};
        merged.clear();
        std::size_t k = 0;
        for (const StaticPairs::Moment& pair : staticEnded_) {
            while (k < ending.size() && ending[k].key < pair.key) merged.push_back(std::move(ending[k++]));
            if (pair.first && pair.second)
                merged.push_back({pair.key, Ref<Collider>(*pair.first), Ref<Collider>(*pair.second)});
        }
        while (k < ending.size()) merged.push_back(std::move(ending[k++]));
        ending.swap(merged);
        merged.clear();
        mergedSpare_ = std::move(merged);
    }
    // The objects that stay hear the exit; the ones going with this collider do not.
    for (const Ending& pair : ending) {
        Collider* first = pair.first.get();
        Collider* second = pair.second.get();
        if (!first || !second) continue;
        if (!first->gameObject().destroyed()) TellExit(*first, *second);
        if (!second->gameObject().destroyed()) TellExit(*second, *first);
    }
    ending.clear();
    endingSpare_ = std::move(ending);
}

std::size_t Physics::touchingPairCount() const {
    return statics_.pairCount() +
           static_cast<std::size_t>(std::count_if(touching_.begin(), touching_.end(), [&](const Overlap& pair) {
               return placed_[pair.first] && placed_[pair.second];
           }));
}

// Each run's end is found by galloping from its start, as runs are long when few colliders meet many.
void Physics::FindRuns() {
    if (runsFound_) return;
    runsFound_ = true;
    runs_.clear();
    const auto end = touching_.end();
    for (auto from = touching_.begin(); from != end;) {
        runs_.push_back(static_cast<std::uint32_t>(from - touching_.begin()));
        const auto sameRun = [first = from->first](const Overlap& pair) { return pair.first == first; };
        auto before = from;  // in the run
        std::ptrdiff_t step = 1;
        while (end - before > step && sameRun(before[step])) {
            before += step;
            step *= 2;
        }
        from = std::partition_point(before, std::min(before + step, end), sameRun);
    }
    runs_.push_back(static_cast<std::uint32_t>(touching_.size()));
}

// Counted by collider, then filled from the last pair back, so that each collider's pairs come in key order.
void Physics::IndexTouching() {
    if (indexed_) return;
    indexed_ = true;
    byColliderStart_.assign(placed_.size() + 1, 0);
    for (const Overlap& pair : touching_) {
        ++byColliderStart_[pair.first];
        ++byColliderStart_[pair.second];
    }
    for (std::size_t i = 1; i < byColliderStart_.size(); ++i) byColliderStart_[i] += byColliderStart_[i - 1];
    byCollider_.resize(byColliderStart_.back());
    for (std::size_t k = touching_.size(); k-- > 0;) {
        byCollider_[--byColliderStart_[touching_[k].first]] = static_cast<std::uint32_t>(k);
        byCollider_[--byColliderStart_[touching_[k].second]] = static_cast<std::uint32_t>(k);
    }
}

void Physics::OnPhysics() {
    Compact();
    Place();
    FindOverlapping();
    FollowMovers();
    Deliver();
}

// Each mover, in wake-up order, against the static volumes; nothing to do while there are none and no pairs with
// any that went.
void Physics::FollowMovers() {
    if (!statics_.volumes().empty() || statics_.pairCount() > 0)
        for (std::size_t k = 0; k < placed_.size(); ++k) {
            if (k + 2 * kTellAhead < placed_.size()) statics_.Prefetch(movers_[k + 2 * kTellAhead].slot, false);
            if (k + kTellAhead < placed_.size()) statics_.Prefetch(movers_[k + kTellAhead].slot, true);
            const MoverFacts& mover = movers_[k];
            statics_.Follow({placed_[k], mover.owner, &shapes_[k], &packed_[k], bounds_[k], wakeNumbers_[k],
                             mover.layer, mover.pairLayers, triggers_[k] != 0, hearsStay_[k] != 0, mover.slot});
        }
    statics_.EndFollowing();
}

void Physics::Compact() {
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->index_ = static_cast<std::uint32_t>(i);
}

// The view is written in place, as long as the colliders, and cut to the ones placed at the end.
void Physics::Place() {
    for (Collider* collider : placed_)
        if (collider) collider->placedAt_ = -1;
    placed_.swap(previous_);
    const std::size_t most = colliders_.size();
    placed_.resize(most);
    shapes_.resize(most);
    packed_.resize(most);
    bounds_.resize(most);
    triggers_.resize(most);
    wakeNumbers_.resize(most);
    movers_.resize(most);
    hearsStay_.resize(most);
    unplaced_.clear();
    volumesNow_.clear();
    leaving_.clear();
    anyPairLayers_ = false;
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < most; ++i) {
        // The colliders and their objects lie far apart: each is asked for some colliders ahead.
        if (i + 2 * kTellAhead < most) __builtin_prefetch(colliders_[i + 2 * kTellAhead]);
        if (i + kTellAhead < most) __builtin_prefetch(&colliders_[i + kTellAhead]->gameObject());
        Collider& collider = *colliders_[i];
        if (!collider.isActiveAndEnabled()) {
            unplaced_.push_back(i);
            if (collider.moverSlot_ != StaticPairs::kNone) leaving_.push_back(&collider);
            continue;
        }
        // A static collider is placed among the volumes, a moving one in the view's next place.
        StaticPairs::Placed* volume = nullptr;
        if (collider.isStatic) {
            if (collider.moverSlot_ != StaticPairs::kNone) leaving_.push_back(&collider);
            volume = &volumesNow_.emplace_back();
        }
        Shape& shape = volume ? volume->shape : shapes_[n];
        const Aabb bounds = collider.PlaceShape(shape);
        if (!bounds.IsValid()) {
            if (!collider.reported_)
                Log::Warn("collider on \"", collider.gameObject().name,
                          "\" has no finite shape (its placement or size is not a number); it is left out");
            collider.reported_ = true;
            unplaced_.push_back(i);
            if (volume) volumesNow_.pop_back();
            if (!volume && collider.moverSlot_ != StaticPairs::kNone) leaving_.push_back(&collider);
            continue;
        }
        const GameObject& object = collider.gameObject();
        const int layer = object.layer;
        if (!collider.reportedLayer_ && (layer < 0 || layer >= kLayerCount)) {
            Log::Warn("collider on \"", object.name, "\" is on layer ", layer, " (0 to ", kLayerCount - 1,
                      " are meant); no ray cast will hit it");
            collider.reportedLayer_ = true;
        }
        // Read here, where the object is at hand, so that telling passes over the pairs nobody hears.
        const bool hearsStay = object.mayHearTrigger(&GameObject::TriggerHearers::stay);
        if (volume) {
            volume->collider = &collider;
            volume->owner = &object;
            volume->bounds = bounds;
            volume->packed.tag = PackedOwner(&object);
            Pack(shape, volume->packed);
            volume->wake = collider.wakeNumber_;
            volume->layer = layer;
            volume->pairLayers = collider.pairLayers;
            volume->trigger = collider.isTrigger;
            volume->heardByOthers = collider.heardByOthers;
            volume->hearsStay = hearsStay;
            continue;
        }
        collider.placedAt_ = static_cast<std::int32_t>(n);
        placed_[n] = &collider;
        bounds_[n] = bounds;
        triggers_[n] = collider.isTrigger ? 1 : 0;
        packed_[n].tag = PackedOwner(&object);
        wakeNumbers_[n] = collider.wakeNumber_;
        movers_[n] = {&object, layer, collider.pairLayers, collider.moverSlot_};
        anyPairLayers_ = anyPairLayers_ || collider.pairLayers != ~0;
        hearsStay_[n] = hearsStay ? 1 : 0;
        ++n;
    }
    // Packed once all are placed, so that no shape is read back just as it is written, which stalls.
    for (std::uint32_t k = 0; k < n; ++k) Pack(shapes_[k], packed_[k]);
    placed_.resize(n);
    shapes_.resize(n);
    packed_.resize(n);
    bounds_.resize(n);
    triggers_.resize(n);
    wakeNumbers_.resize(n);
    movers_.resize(n);
    hearsStay_.resize(n);
    placedCount_ = most;
    statics_.BeginStage(volumesNow_);
    for (Collider* collider : leaving_) statics_.Leave(*collider);
}

// Of the bounds' pairs, those of two objects whose shapes meet go to be ordered, tested cell by cell while their
// shapes are in cache. Most are a sphere and a sphere or capsule, read from the packed shapes alone; the objects are
// looked up only for the few pairs whose owners' addresses share their low bits.
struct Physics::ShapeFilter final : PairSink {
    static constexpr std::size_t kCrowdedBatch = 64;
    explicit ShapeFilter(Physics& physics)
        : placed(physics.placed_),
          shapes(physics.shapes_),
          packed(physics.packed_),
          movers(physics.movers_),
          filtered(physics.anyPairLayers_),
          order(physics.order_) {}
    void Take(std::span<BoxPair> pairs) override {
        static_assert(alignof(GameObject) > PackedShape::kKindMask);
        std::size_t kept = 0;
        // Written where the next one goes and kept by moving on: a pair that fails costs no missed branch.
        const auto keep = [&](BoxPair pair, const PackedShape& first, const PackedShape& second, bool overlaps) {
            pairs[kept] = pair;
            const bool oneOwner = MaySharePackedOwner(first, second) &&
                                  &placed[pair.first]->gameObject() == &placed[pair.second]->gameObject();
            const bool leftOut = filtered && (!PairsWith(movers[pair.first].pairLayers, movers[pair.second].layer) ||
                                              !PairsWith(movers[pair.second].pairLayers, movers[pair.first].layer));
            kept += static_cast<std::size_t>(overlaps & !oneOwner & !leftOut);
        };
        const auto testOne = [&](BoxPair pair) {
            const PackedShape& first = packed[pair.first];
            const PackedShape& second = packed[pair.second];
            keep(pair, first, second,
                 PackedTestable(first, second) ? PackedOverlaps(first, second)
                                               : Overlaps(shapes[pair.first], shapes[pair.second]));
        };
        // In a crowded cell's batch, four at a time where a sphere meets four spheres or capsules in a row, as a
        // turret's range meets a crowd; else the four one by one. A few boxes' batch has no such rows.
        std::size_t at = 0;
        for (; pairs.size() >= kCrowdedBatch && at + 4 <= pairs.size(); at += 4) {
            const BoxPair four[4] = {pairs[at], pairs[at + 1], pairs[at + 2], pairs[at + 3]};
            const PackedShape& first = packed[four[0].first];
            const PackedShape* const seconds[4] = {&packed[four[0].second], &packed[four[1].second],
                                                   &packed[four[2].second], &packed[four[3].second]};
            bool together = (first.tag & PackedShape::kKindMask) == PackedShape::kSphere;
            for (int l = 0; l < 4; ++l)
                together &= (four[l].first == four[0].first) & PackedTestable(first, *seconds[l]);
            if (!together) {
                for (const BoxPair pair : four) testOne(pair);
                continue;
            }
            const unsigned overlapping = PackedOverlapsFour(first, seconds);
            for (int l = 0; l < 4; ++l) keep(four[l], first, *seconds[l], ((overlapping >> l) & 1u) != 0);
        }
        for (; at < pairs.size(); ++at) testOne(pairs[at]);
        order.Add(pairs.first(kept));
    }
    std::span<Collider* const> placed;
    std::span<const Shape> shapes;
    std::span<const PackedShape> packed;
    std::span<const MoverFacts> movers;
    bool filtered;
    PairOrder& order;
};

// Placed in wake-up order, a pair's first woke before its second, so index order is key order.
void Physics::FindOverlapping() {
    order_.Clear(static_cast<std::uint32_t>(placed_.size()));
    ShapeFilter filter(*this);
    grid_.FindPairs(bounds_, triggers_, filter);
    overlapping_.resize(order_.size());
    Overlap* next = overlapping_.data();
    order_.ForEach([&](std::uint32_t first, std::uint32_t second) {
        *next++ = {std::uint64_t{wakeNumbers_[first]} << 32 | wakeNumbers_[second], first, second};
    });
}

// Callbacks may deactivate or destroy anything: each pair is checked again just before it is told, and a
// pair whose collider went out of play before its enter was told does not begin.
void Physics::Deliver() {
    indexed_ = false;
    runsFound_ = false;
    searches_ = 0;
    delivering_ = true;
    // Read before the first callback, so that they are the counts at placing.
    stayHearersAtPlacing_ = world_.stayHearersAdded();
    leftPlayAtPlacing_ = Component::leftPlay();
    MatchPairs();
    TellExits();
    statics_.ListStays();
    TellEntersAndStays();
    DropUnbegun();
    statics_.EndStage(staticUnbegun_);
    touching_.swap(overlapping_);
    delivering_ = false;
    // The ended pairs' list and a removal's buffers grow with the pairs' own, here, so that they allocate no more
    // often than those.
    ended_.reserve(touching_.capacity());
    runs_.reserve(touching_.capacity() + 1);
    byColliderStart_.reserve(placed_.capacity() + 1);
    byCollider_.reserve(2 * touching_.capacity());  // the old list's memory serves the next frame's overlaps
}

// Walks the pairs that touched against this frame's, both by key: the ones that overlap no more have ended, and
// the ones that may be told are listed in order, those that begin and the stays an object heard at placing.
// The stays nobody hears, most of them, are passed over.
void Physics::MatchPairs() {
    ended_.clear();
    toTell_.clear();
    unbegun_.clear();
    std::uint32_t before = 0;
    for (std::uint32_t at = 0; at < overlapping_.size(); ++at) {
        const Overlap& pair = overlapping_[at];
        while (before < touching_.size() && touching_[before].key < pair.key) ended_.push_back(before++);
        const bool goesOn = before < touching_.size() && touching_[before].key == pair.key;
        if (goesOn) ++before;
        if (!goesOn || (hearsStay_[pair.first] | hearsStay_[pair.second]) != 0)
            toTell_.push_back({pair.first, pair.second, at, !goesOn});
    }
    while (before < touching_.size()) ended_.push_back(before++);
}

// The ended pairs' colliders and objects lie far apart: each is asked for some pairs ahead, an object once its
// collider is near. The static colliders' ended pairs come among them in key order.
void Physics::TellExits() {
    const std::span<const StaticPairs::Moment> exits = statics_.exits();
    const std::size_t count = ended_.size();
    std::size_t j = 0;
    for (std::size_t i = 0; i < count || j < exits.size();) {
        const std::uint64_t moving = i < count ? touching_[ended_[i]].key : kNoKey;
        if (j < exits.size() && exits[j].key < moving) {
            const StaticPairs::Moment& pair = exits[j++];
            if (pair.first && pair.second) {
                TellExit(*pair.first, *pair.second);
                TellExit(*pair.second, *pair.first);
            }
            continue;
        }
        if (i + 2 * kTellAhead < count) {
            const Overlap& ahead = touching_[ended_[i + 2 * kTellAhead]];
            __builtin_prefetch(previous_[ahead.first]);
            __builtin_prefetch(previous_[ahead.second]);
        }
        if (i + kTellAhead < count) {
            const Overlap& ahead = touching_[ended_[i + kTellAhead]];
            if (const Collider* c = previous_[ahead.first]) __builtin_prefetch(&c->gameObject());
            if (const Collider* c = previous_[ahead.second]) __builtin_prefetch(&c->gameObject());
        }
        const Overlap& pair = touching_[ended_[i++]];
        Collider* first = previous_[pair.first];
        Collider* second = previous_[pair.second];
        if (first && second) {
            TellExit(*first, *second);
            TellExit(*second, *first);
        }
    }
}

// The listed pairs, while no component that hears stays has been added since placing; once one has, any pair
// that goes on may be heard, and the rest are each looked at. The static colliders' enters and stays come among them
// in key order; once a stay hearer has been added, every static pair that goes on is among them too.
void Physics::TellEntersAndStays() {
    std::span<const StaticPairs::Moment> enters = statics_.enters();
    std::span<const StaticPairs::Moment> stays = statics_.stays();
    staticUnbegun_.clear();
    std::size_t next = 0;
    std::size_t e = 0;
    std::size_t s = 0;
    bool every = false;
    std::uint32_t at = 0;  // once every pair may be heard: the place in overlapping_ to go on from
    std::uint64_t told = 0;
    bool toldAny = false;
    const auto after = [&](auto list) {
        return static_cast<std::size_t>(
            toldAny ? std::upper_bound(list.begin(), list.end(), told,
                                       [](std::uint64_t key, const auto& item) { return key < item.key; }) -
                          list.begin()
                    : 0);
    };
    for (;;) {
        if (!every && StayHearersAdded()) {
            every = true;
            at = static_cast<std::uint32_t>(after(std::span<const Overlap>(overlapping_)));
            while (next < toTell_.size() && toTell_[next].at < at) ++next;
            statics_.ListEveryStay();
            stays = statics_.stays();
            s = after(stays);
        }
        const std::uint64_t entering = e < enters.size() ? enters[e].key : kNoKey;
        const std::uint64_t staying = s < stays.size() ? stays[s].key : kNoKey;
        if (!every) {
            // The listed pairs before the next static one, in a loop of their own, as nearly all pairs are these.
            const std::uint64_t firstStatic = std::min(entering, staying);
            const std::size_t from = next;
            while (next < toTell_.size() && !StayHearersAdded() &&
                   (firstStatic == kNoKey || overlapping_[toTell_[next].at].key < firstStatic))
                Tell(toTell_[next++]);
            if (next != from) {
                told = overlapping_[toTell_[next - 1].at].key;
                toldAny = true;
                continue;
            }
        }
        const std::uint64_t moving = every ? (at < overlapping_.size() ? overlapping_[at].key : kNoKey)
                                           : (next < toTell_.size() ? overlapping_[toTell_[next].at].key : kNoKey);
        if (moving == kNoKey && entering == kNoKey && staying == kNoKey) return;
        toldAny = true;
        if (moving <= entering && moving <= staying) {
            told = moving;
            if (!every) {
                Tell(toTell_[next++]);
                continue;
            }
            const bool listed = next < toTell_.size() && toTell_[next].at == at;
            const Overlap& pair = overlapping_[at];
            Tell(listed ? toTell_[next++] : Telling{pair.first, pair.second, at, false});
            ++at;
        } else if (entering <= staying) {
            told = entering;
            TellStatic(enters[e], true, static_cast<std::uint32_t>(e));
            ++e;
        } else {
            told = staying;
            TellStatic(stays[s++], false, 0);
        }
    }
}

// A pair that begins is told its enter when both sides are in play, else it does not begin; one that goes on is
// told its stay when both are, and stays touching either way, so that its exit follows. Until a stay hearer is
// added (also by the first side's callback), a side whose object heard no stays at placing is passed over. Every
// placed collider was in play at placing: until something leaves play, neither side is read to know it still is.
[[gnu::always_inline]] inline void Physics::Tell(Telling telling) {
    Collider* first = placed_[telling.first];
    Collider* second = placed_[telling.second];
    const bool inPlay =
        first && second &&
        (Component::leftPlay() == leftPlayAtPlacing_ || (first->isActiveAndEnabled() && second->isActiveAndEnabled()));
    if (telling.begins && !inPlay) {
        unbegun_.push_back(telling.at);
    } else if (telling.begins) {
        TellEnter(*first, *second);
        TellEnter(*second, *first);
    } else if (inPlay) {
        // Asked again for the second side: the first side's callback may have added a hearer.
        if (hearsStay_[telling.first] || StayHearersAdded()) TellStay(*first, *second);
        if (hearsStay_[telling.second] || StayHearersAdded()) TellStay(*second, *first);
    }
}

// As Tell, for a pair of a static collider: a volume's side hears an enter or a stay only when its object could act
// on it, as asked after the exits; a mover's side hears a stay when its object heard stays at placing.
void Physics::TellStatic(const StaticPairs::Moment& moment, bool begins, std::uint32_t at) {
    Collider* first = statics_.First(moment);
    Collider* second = statics_.Second(moment);
    const bool inPlay =
        first && second &&
        (Component::leftPlay() == leftPlayAtPlacing_ || (first->isActiveAndEnabled() && second->isActiveAndEnabled()));
    if (begins && !inPlay) {
        staticUnbegun_.push_back(at);
        return;
    }
    if (!inPlay) return;
    const bool twoVolumes = (moment.other & StaticPairs::kOtherVolume) != 0;
    const std::uint32_t volume = moment.volume;
    const std::uint32_t otherVolume = moment.other & ~StaticPairs::kOtherVolume;
    const bool volumeFirst = statics_.VolumeFirst(moment);
    const auto hears = [&](bool firstSide) {
        const bool isVolume = twoVolumes || firstSide == volumeFirst;
        const std::uint32_t which = twoVolumes && !firstSide ? otherVolume : volume;
        if (begins) return !isVolume || statics_.VolumeHearsEnter(which);
        if (StayHearersAdded()) return true;
        return isVolume ? statics_.VolumeHearsStay(which) : statics_.MoverHearsStay(moment.other);
    };
    if (begins) {
        if (hears(true)) TellEnter(*first, *second);
        if (hears(false)) TellEnter(*second, *first);
        return;
    }
    if (hears(true)) TellStay(*first, *second);
    if (hears(false)) TellStay(*second, *first);
}

// A pair that touches with a collider gone meanwhile stays in the list: its emptied place says that it has ended.
void Physics::DropUnbegun() {
    if (unbegun_.empty()) return;
    std::size_t kept = 0;
    std::size_t dropped = 0;
    for (std::size_t at = 0; at < overlapping_.size(); ++at) {
        if (dropped < unbegun_.size() && unbegun_[dropped] == at)
            ++dropped;
        else
            overlapping_[kept++] = overlapping_[at];
    }
    overlapping_.resize(kept);
}

bool Physics::Cast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    const float length = glm::length(ray.direction);
    if (!IsFinite(ray.origin) || !std::isfinite(length) || length == 0) {
        Log::Warn("physics: the ray from (", ray.origin.x, ", ", ray.origin.y, ", ", ray.origin.z,
                  ") has no usable direction (", ray.direction.x, ", ", ray.direction.y, ", ", ray.direction.z, ")");
        return false;
    }
    if (!(maxDistance >= 0)) return false;
    // A unit direction is used as given, so that the answer matches the shapes' own ray tests exactly.
    const Ray unit{ray.origin, std::abs(length - 1) < 1e-6f ? ray.direction : ray.direction / length};

    // Slabs of the bounds first, with the division done once; a zero component is made tiny, which
    // leaves the slab test right.
    const glm::vec3 inverse = 1.0f / glm::vec3(unit.direction.x == 0 ? 1e-30f : unit.direction.x,
                                               unit.direction.y == 0 ? 1e-30f : unit.direction.y,
                                               unit.direction.z == 0 ? 1e-30f : unit.direction.z);
    const auto reaches = [&](const Aabb& box, float within) {
        const glm::vec3 t0 = (box.min - unit.origin) * inverse;
        const glm::vec3 t1 = (box.max - unit.origin) * inverse;
        const glm::vec3 near = glm::min(t0, t1);
        const glm::vec3 far = glm::max(t0, t1);
        const float enter = std::max({near.x, near.y, near.z, 0.0f});
        const float exit = std::min({far.x, far.y, far.z});
        return enter <= exit && enter <= within;
    };

    Collider* nearest = nullptr;
    float best = maxDistance;
    const auto inPlay = [&](const Collider* collider) {
        return collider && collider->isActiveAndEnabled() && InMask(collider->layer(), layerMask);
    };
    // Of the placed colliders, static or not, the nearest wins and, at equal distance, the earliest woken, in
    // whatever order the grid brings them.
    std::uint32_t nearestWake = 0;
    const auto consider = [&](Collider* collider, const Aabb& bounds, const Shape& shape, std::uint32_t wake) {
        if (!reaches(bounds, best) || !inPlay(collider)) return;
        const std::optional<float> distance = engine::Raycast(shape, unit, best);
        if (distance && (!nearest || *distance < best || (*distance == best && wake < nearestWake))) {
            nearest = collider;
            nearestWake = wake;
            best = *distance;
        }
    };
    const auto considerPlaced = [&](std::size_t k) { consider(placed_[k], bounds_[k], shapes_[k], wakeNumbers_[k]); };
    for (const StaticPairs::Placed& volume : statics_.volumes())
        if (volume.collider) consider(volume.collider, volume.bounds, volume.shape, volume.wake);
    UniformGrid::RayWalk walk = grid_.Walk(unit.origin, unit.direction, bounds_);
    if (walk.exact()) {
        for (const std::uint32_t k : walk.oversize()) considerPlaced(k);
        // A cell entered more than a cell's width beyond the nearest hit holds nothing nearer.
        float enter = 0;
        while (walk.Next(rayBoxes_, enter) && enter <= best + grid_.cellSize())
            for (const std::uint32_t k : rayBoxes_) considerPlaced(k);
    } else {
        for (std::size_t k = 0; k < bounds_.size(); ++k) considerPlaced(k);
    }
    // Those placed since come after, and win only when nearer.
    const auto placeNow = [&](std::size_t index) {
        Collider* collider = colliders_[index];
        if (!inPlay(collider)) return;
        Shape shape;
        if (!collider->PlaceShape(shape).IsValid()) return;
        const std::optional<float> distance = engine::Raycast(shape, unit, best);
        if (distance && (!nearest || *distance < best)) {
            nearest = collider;
            best = *distance;
        }
    };
    for (const std::uint32_t index : unplaced_) placeNow(index);
    for (std::size_t index = placedCount_; index < colliders_.size(); ++index) placeNow(index);

    if (!nearest) return false;
    hit = {nearest, unit.GetPoint(best), best};
    return true;
}

}  // namespace engine
