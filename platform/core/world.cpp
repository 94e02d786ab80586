#include "platform/core/world.hpp"

#include <algorithm>

#include "platform/core/assert.hpp"
#include "platform/core/guarded.hpp"
#include "platform/core/log.hpp"
#include "platform/core/spare_buffers.hpp"
#include "platform/core/time.hpp"

namespace engine {
namespace {

std::vector<World*>& Worlds() {
    static std::vector<World*> worlds;
    return worlds;
}

std::uint64_t& MadeCount() {
    static std::uint64_t made = 0;
    return made;
}

constexpr int kMaxDestroyRounds = 8;

// The lists that grow with the objects take the buffers of the last world destroyed, so that a world made after
// another (a new session of the same level) needs no more room than that one did. Each takes the roomiest left, so
// lists of one kind are taken most needy first; Owner keeps one group's shelf apart from another's.
template <class Owner = void, class List>
void TakeKept(List& list, std::size_t room = 0) {
    list = SpareBuffers<List, Owner>::TakeRoomiest();
    list.reserve(room);
}

template <class Owner = void, class List>
void GiveKept(List& list) {
    list.clear();
    SpareBuffers<List, Owner>::Give(std::move(list));
}

// The lists of what is being destroyed, which grow with the deaths of a frame and not with the world. They start
// with room for a level's first deaths, which then allocate nothing.
struct DestroyedLists;
constexpr std::size_t kDestroyedRoom = 64;

}  // namespace

World::World() : serial_(++MadeCount()) {
    Worlds().push_back(this);
    TakeKept(objects_);
    for (std::vector<Component*>* list : {&updaters_, &lateUpdaters_, &pendingStart_, &asleep_}) TakeKept(*list);
    TakeKept(delayed_);
    for (std::vector<Component*>* list : {&going_, &notifying_, &removedAlone_})
        TakeKept<DestroyedLists>(*list, kDestroyedRoom);
    for (std::vector<GameObject*>* list : {&doomed_, &trimmed_}) TakeKept<DestroyedLists>(*list, kDestroyedRoom);
}

World::~World() {
    // Objects go before the subsystems they may be registered with.
    for (std::vector<Component*>* list : {&updaters_, &lateUpdaters_, &pendingStart_, &asleep_}) GiveKept(*list);
    pendingAwake_.clear();
    for (std::vector<Component*>* list : {&going_, &notifying_, &removedAlone_}) GiveKept<DestroyedLists>(*list);
    for (std::vector<GameObject*>* list : {&doomed_, &trimmed_}) GiveKept<DestroyedLists>(*list);
    GiveKept(objects_);
    GiveKept(delayed_);
    subsystems_.clear();
    std::erase(Worlds(), this);
}

World& World::Current() {
    if (Worlds().empty()) {
        Log::Error("no world exists; making one so that the call does not crash");
        static World fallback;
        return fallback;
    }
    return *Worlds().back();
}

bool World::HasCurrent() { return !Worlds().empty(); }

std::uint64_t World::NextSerial() { return MadeCount() + 1; }

GameObject& World::CreateObject(std::string_view name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& object = *objects_.back();
    object.number_ = ++madeObjects_;
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void World::ComponentAdded(Component& component) {
    component.number_ = ++madeComponents_;
    if (component.hasUpdate_) updaters_.push_back(&component);
    if (component.hasLateUpdate_) lateUpdaters_.push_back(&component);
    pendingStart_.push_back(&component);
    if (!component.owner_->activeInHierarchy()) return;
    if (buildDepth_ > 0)
        pendingAwake_.push_back(&component);
    else
        Wake(component);
}

void World::ObjectActivated(GameObject& object) {
    // By index: an Awake may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_ || c.removed_) continue;
        if (buildDepth_ > 0)
            pendingAwake_.push_back(&c);
        else
            Wake(c);
    }
}

void World::Wake(Component& component) {
    if (component.awoken_ || component.removed_) return;
    component.awoken_ = true;
    if (component.asleep_) ++wokenAsleep_;
    Guarded("Awake", *component.owner_, [&] { component.Awake(); });
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    // A build made by an Awake finds the kept buffer taken and makes its own.
    std::vector<Component*> waking = std::move(wakingSpare_);
    wakingSpare_ = {};
    while (!pendingAwake_.empty()) {
        waking.clear();
        waking.swap(pendingAwake_);
        for (Component* c : waking)
            if (c->owner_->activeInHierarchy()) Wake(*c);
    }
    waking.clear();
    wakingSpare_ = std::move(waking);
}

void World::Destroy(GameObject& object, float delay) {
    if (delay > 0)
        delayed_.push_back({Ref<GameObject>(object), clock_.time + delay});
    else
        MarkDestroyed(object);
}

void World::Destroy(Component& component) {
    if (!component.removed_) removedAlone_.push_back(&component);
    component.removed_ = true;
    ++Component::leftPlay_;
    anyDestroyed_ = true;
}

void World::MarkDestroyed(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    doomed_.push_back(&object);
    anyDestroyed_ = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Warn("scenes: only a root object outlives a scene load; \"", object.name, "\" is moved to the root");
        object.transform().SetParent(nullptr);
    }
    object.surviveSceneLoad_ = true;
}

GameObject* World::FindByName(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachWithTag(tag, [&](GameObject& o) { found.push_back(&o); });
    return found;
}

void World::AddScene(std::string name, std::function<void(World&)> build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

void World::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        Log::Error("scenes: no scene with build index ", index, " (", scenes_.size(), " scenes added)");
        return;
    }
    requestedScene_ = index;
}

void World::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return LoadScene(static_cast<int>(i));
    Log::Error("scenes: no scene named \"", name, "\"");
}

const std::string& World::activeSceneName() const {
    static const std::string none;
    return activeScene_ >= 0 ? scenes_[static_cast<std::size_t>(activeScene_)].name : none;
}

void World::LoadSceneNow(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        Log::Error("scenes: no scene with build index ", index);
        return;
    }
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->surviveSceneLoad_) MarkDestroyed(*o);
    FlushDestroyed();
    BuildScene(index);
}

void World::BuildScene(int index) {
    activeScene_ = index;
    BuildScope scope(*this);
    scenes_[static_cast<std::size_t>(index)].build(*this);
}

// The frame, in this order: 1 input, 2 physics, 3 Start, 4 Update, 5 timed sequences, 6 tweens,
// 7 LateUpdate, 8 sound, 9 destruction and then a requested scene load. The backend draws the picture after it.
void World::Frame(float deltaTime) {
    if (paused_) {
        HeldFrame();
        return;
    }
    ++clock_.frameCount;
    madeBeforeFrame_ = madeComponents_;
    clock_.deltaTime = deltaTime;
    clock_.time += deltaTime;

    tweens_.BeginFrame();
    input_.Sample();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->OnInput();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->OnPhysics();
    RunStarts();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->OnUpdate();
    RunEach(updaters_, [](Component& c) { Guarded("Update", c.gameObject(), [&] { c.Update(); }); });
    sequences_.Resume(clock_.time);
    tweens_.Advance(deltaTime);
    RunEach(lateUpdaters_, [](Component& c) { Guarded("LateUpdate", c.gameObject(), [&] { c.LateUpdate(); }); });
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->OnAudio();
    EndOfFrame();
}

// A paused world's frame: only what lets the interface answer the player, with game time standing still.
void World::HeldFrame() {
    clock_.deltaTime = 0;
    input_.Sample();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->OnInput();
    RunEach(lateUpdaters_, [](Component& c) { Guarded("LateUpdate", c.gameObject(), [&] { c.LateUpdate(); }); });
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->OnAudio();
    EndOfFrame();
}

void World::RunStarts() {
    // The three lists trade buffers, so a frame with components still waiting allocates nothing. Every list here
    // is in the order the components were made, which is the order they start in.
    startWaiting_.swap(pendingStart_);
    bool inOrder = true;
    if (wokenAsleep_ > 0) ReturnWoken(startWaiting_, 0, 0);
    // By index: a Start may wake components that this walk then reaches.
    for (std::size_t i = 0; i < startWaiting_.size(); ++i) {
        Component* c = startWaiting_[i];
        if (c->removed_ || c->owner_->destroyPending_) continue;
        if (!c->awoken_) {
            c->asleep_ = true;
            asleep_.push_back(c);
            continue;
        }
        // Made this frame, disabled or on an inactive object: try again next frame.
        if (c->number_ > madeBeforeFrame_ || !c->enabled || !c->owner_->activeInHierarchy()) {
            startLater_.push_back(c);
            continue;
        }
        c->started_ = true;
        Guarded("Start", *c->owner_, [&] { c->Start(); });
        if (wokenAsleep_ > 0) inOrder &= ReturnWoken(startWaiting_, i + 1, c->number_);
    }
    if (!inOrder) std::sort(startLater_.begin(), startLater_.end(), MadeBefore<Component>);
    // Components added by a Start come after the ones still waiting.
    startLater_.insert(startLater_.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(startLater_);
    startLater_.clear();
    startWaiting_.clear();
}

bool World::ReturnWoken(std::vector<Component*>& list, std::size_t at, std::uint64_t after) {
    wokenAsleep_ = 0;
    bool inOrder = true;
    std::size_t keep = 0;
    for (Component* c : asleep_) {
        if (!c->awoken_) {
            asleep_[keep++] = c;
            continue;
        }
        c->asleep_ = false;
        if (c->number_ > after) {
            list.insert(std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(at), list.end(), c,
                                         MadeBefore<Component>),
                        c);
        } else {
            startLater_.push_back(c);
            inOrder = false;
        }
    }
    asleep_.resize(keep);
    return inOrder;
}

template <class Callback>
void World::RunEach(const std::vector<Component*>& list, Callback callback) {
    // Components added meanwhile have not started, so the count taken here covers all that may run.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *list[i];
        if (c.started_ && c.enabled && !c.removed_ && c.owner_->activeInHierarchy_) callback(c);
    }
}

void World::EndOfFrame() {
    for (DelayedDestroy& d : delayed_)
        if (d.object && d.at <= clock_.time + kTimeTolerance) MarkDestroyed(*d.object);
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object || d.object->destroyPending_; });
    FlushDestroyed();

    if (requestedScene_ >= 0) {
        const int index = requestedScene_;
        requestedScene_ = -1;
        LoadSceneNow(index);
    }
}

void World::FlushDestroyed() {
    for (int round = 0; anyDestroyed_ && round < kMaxDestroyRounds; ++round) {
        anyDestroyed_ = false;
        // OnDestroy may destroy more; the next round takes those.
        NotifyDestroyed();
        if (anyDestroyed_) continue;
        // Objects parented under a doomed one after it was marked go with it. By index: the list grows meanwhile.
        for (std::size_t i = 0; i < doomed_.size(); ++i)
            for (Transform* child : doomed_[i]->transform().children()) MarkDestroyed(child->gameObject());
        if (anyDestroyed_) continue;
        RemoveDestroyed();
    }
    if (anyDestroyed_) Log::Error("destruction kept asking for more destruction; the rest waits for the next frame");
}

// OnDestroy of the going components in the order they were made, as one walk over every component would call them:
// one that an OnDestroy dooms is called in this walk if it comes later in that order and in the next round if it
// comes earlier; one made meanwhile waits for the next round. The queue holds the going ones not yet reached.
void World::NotifyDestroyed() {
    const std::uint64_t madeBefore = madeComponents_;
    std::uint64_t reached = 0;
    std::size_t objectsSeen = 0;
    std::size_t componentsSeen = 0;
    const auto later = [](const Component* a, const Component* b) { return MadeBefore(b, a); };  // the earliest on top
    const auto queue = [&](Component* c) {
        if (c->notifiedDestroy_ || c->number_ > madeBefore || c->number_ <= reached) return;
        notifying_.push_back(c);
        std::push_heap(notifying_.begin(), notifying_.end(), later);
    };
    // The objects and components that have been destroyed since the last look.
    const auto queueNew = [&] {
        for (; objectsSeen < doomed_.size(); ++objectsSeen)
            for (const auto& c : doomed_[objectsSeen]->components_) queue(c.get());
        for (; componentsSeen < removedAlone_.size(); ++componentsSeen) queue(removedAlone_[componentsSeen]);
    };
    queueNew();
    while (!notifying_.empty()) {
        std::pop_heap(notifying_.begin(), notifying_.end(), later);
        Component& c = *notifying_.back();
        notifying_.pop_back();
        if (c.notifiedDestroy_) continue;  // queued twice: removed on its own and with its object
        reached = c.number_;
        c.notifiedDestroy_ = true;
        if (c.awoken_) Guarded("OnDestroy", *c.owner_, [&] { c.OnDestroy(); });
        queueNew();
    }
}

namespace {

Component* Raw(Component* c) { return c; }
GameObject* Raw(const std::unique_ptr<GameObject>& o) { return o.get(); }

// Drops from list, in the order its entries were made (`before`), the ones in gone that pass `listed` (gone is in
// the same order). Only the entries after the first dropped one move, and no entry is read through its pointer but
// the few that the search for that first one looks at. A dropped object is deleted as it is overwritten or cut
// off: in the list's order.
template <class List, class Gone, class Before, class Listed>
void DropInOrder(List& list, const std::vector<Gone*>& gone, Before before, Listed listed) {
    auto next = std::find_if(gone.begin(), gone.end(), listed);
    if (next == gone.end()) return;
    const auto first = std::lower_bound(list.begin(), list.end(), *next,
                                        [&](const auto& entry, const Gone* g) { return before(Raw(entry), g); });
    auto write = first;
    for (auto read = first; read != list.end(); ++read) {
        if (next != gone.end() && Raw(*read) == *next) {
            next = std::find_if(next + 1, gone.end(), listed);
            continue;
        }
        if (write != read) *write = std::move(*read);
        ++write;
    }
    HUEWARD_ASSERT(next == gone.end());  // each one listed was in the list
    list.erase(write, list.end());
}

}  // namespace

// Everything doomed or removed leaves the world's lists. The components removed on their own are deleted first,
// object by object in the objects' order, then the doomed objects in theirs.
void World::RemoveDestroyed() {
    const auto goes = [](const Component* c) { return c->removed_ || c->owner_->destroyPending_; };
    std::sort(doomed_.begin(), doomed_.end(), MadeBefore<GameObject>);
    going_.clear();
    for (GameObject* o : doomed_)
        for (const auto& c : o->components_) going_.push_back(c.get());
    trimmed_.clear();
    for (Component* c : removedAlone_) {
        if (c->owner_->destroyPending_) continue;
        going_.push_back(c);
        trimmed_.push_back(c->owner_);
    }
    std::sort(going_.begin(), going_.end(), MadeBefore<Component>);
    DropInOrder(updaters_, going_, MadeBefore<Component>, [](const Component* c) { return c->hasUpdate_; });
    DropInOrder(lateUpdaters_, going_, MadeBefore<Component>, [](const Component* c) { return c->hasLateUpdate_; });
    // The waiting lists are short and walked every frame anyway.
    std::erase_if(pendingStart_, goes);
    std::erase_if(asleep_, goes);
    std::erase_if(pendingAwake_, goes);

    for (GameObject* o : doomed_) {
        Transform* parent = o->transform().parent();
        if (parent && !parent->gameObject().destroyPending_) parent->DetachChild(o->transform());
    }
    std::sort(trimmed_.begin(), trimmed_.end(), MadeBefore<GameObject>);
    trimmed_.erase(std::unique(trimmed_.begin(), trimmed_.end()), trimmed_.end());
    for (GameObject* o : trimmed_) std::erase_if(o->components_, [](const auto& c) { return c->removed_; });
    DropInOrder(objects_, doomed_, MadeBefore<GameObject>, [](const GameObject*) { return true; });

    doomed_.clear();
    removedAlone_.clear();
    going_.clear();
    trimmed_.clear();
}

}  // namespace engine
