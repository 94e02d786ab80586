// The world: every object of the running game, its scenes, clock, input, randomness, templates,
// timed sequences and tweens, and the one Frame() that advances them all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"

namespace engine {

// An engine service that one world owns (physics, rendering, audio, the canvas, the settings store, ...);
// the ones that take part in the frame override its stages.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void OnInput() {}        // frame stage 1, after input is sampled (the canvas's pointer events)
    virtual void OnPhysics() {}      // frame stage 2
    // Frame stage 4, before the components' Update: work they would do, done for them ahead; they may take it or not.
    virtual void OnUpdate() {}
    virtual void OnAudio() {}        // frame stage 8: the sound moves on by the frame's time
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to: the most recently made one that still lives.
    static World& Current();
    static bool HasCurrent();
    // Worlds are numbered from 1 in the order they are made.
    std::uint64_t serial() const { return serial_; }
    static std::uint64_t NextSerial();

    // --- objects
    GameObject& CreateObject(std::string_view name, Transform* parent = nullptr);
    // Destruction takes effect at the end of the frame, or after delay seconds of game time;
    // the object's children go with it.
    void Destroy(GameObject& object, float delay = 0);
    // Removes one component; it gets no further callbacks.
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    // Active objects only, in creation order.
    GameObject* FindByName(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // Each one FindAllWithTag would list, in its order, without making the list.
    template <class Visit>
    void ForEachWithTag(std::string_view tag, Visit visit) const {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && o->tag == tag) visit(*o);
    }
    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Awake of components made inside a build waits until the whole build is done,
    // as a scene editor's values are all in place before any object wakes.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }
        ~BuildScope() { world_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // --- scenes, by build index (order added) or by name
    void AddScene(std::string name, std::function<void(World&)> build);
    // Loads at the end of the current frame.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    void ReloadScene() { LoadScene(activeScene_); }
    // Loads at once; for start-up outside a frame.
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const;

    // --- the frame
    // One frame of deltaTime seconds of game time; while the world is paused, a held frame instead.
    void Frame(float deltaTime);

    // A paused world holds its frames: input is sampled and the interface answers it, LateUpdate runs at a frame
    // time of 0, the sound moves on by nothing and the end of the frame destroys what was destroyed; there is no
    // physics, Start, Update, timed sequence or tween, and game time stands still. A pause asked for during a frame
    // holds the frames after it, so resuming plays on exactly where the game stood.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // --- services
    const Clock& clock() const { return clock_; }
    InputState& input() { return input_; }
    RandomGenerator& random() { return random_; }
    ResourceRegistry& resources() { return resources_; }
    SequenceRunner& sequences() { return sequences_; }
    TweenSystem& tweens() { return tweens_; }

    // Components that override OnTriggerStay added to this world's objects so far: while it stays the same, an
    // object that mayHearTrigger() said hears no stays still hears none.
    std::uint64_t stayHearersAdded() const { return stayHearersAdded_; }

    glm::ivec2 screenSize() const { return screen_; }
    void SetScreenSize(glm::ivec2 pixels) { screen_ = pixels; }

    // A subsystem of type T, made from this world on first use.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        subsystems_.emplace_back(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    template <class T>
    T* Find() const {
        for (const auto& [type, system] : subsystems_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
        return nullptr;
    }

private:
    friend class GameObject;
    struct SceneDefinition {
        std::string name;
        std::function<void(World&)> build;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };

    void ComponentAdded(Component& component);
    void ObjectActivated(GameObject& object);
    void Wake(Component& component);
    void EndBuild();
    void MarkDestroyed(GameObject& object);
    void HeldFrame();
    void RunStarts();
    // Moves the components that woke from asleep_ into list (both in the order they were made), those made after
    // `after` among list's entries from `at` on and the rest to the end of startLater_. False if some went there.
    bool ReturnWoken(std::vector<Component*>& list, std::size_t at, std::uint64_t after);
    template <class Callback> void RunEach(const std::vector<Component*>& list, Callback callback);
    void EndOfFrame();
    void FlushDestroyed();
    void NotifyDestroyed();
    void RemoveDestroyed();
    // The order objects and components were made in, which the world's lists keep.
    template <class T>
    static bool MadeBefore(const T* a, const T* b) {
        return a->number_ < b->number_;
    }
    void BuildScene(int index);

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> updaters_;      // the components with an Update of their own, creation order
    std::vector<Component*> lateUpdaters_;  // the ones with a LateUpdate of their own
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startWaiting_;  // RunStarts' own lists, empty between frames
    std::vector<Component*> startLater_;
    // Components not yet awake (on an inactive object) that RunStarts has met: it passes them over until they
    // wake. In the order they were made, as pendingStart_.
    std::vector<Component*> asleep_;
    std::size_t wokenAsleep_ = 0;  // of asleep_, how many have woken since RunStarts last took them back
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> wakingSpare_;  // EndBuild's list, kept for its buffer
    std::vector<DelayedDestroy> delayed_;
    // What the end of the frame takes away: the objects marked and the components removed on their own, in the
    // order asked. Destruction walks these, not the whole world.
    std::vector<GameObject*> doomed_;
    std::vector<Component*> removedAlone_;
    std::vector<Component*> notifying_;  // NotifyDestroyed's queue, kept for its buffer
    std::vector<Component*> going_;      // RemoveDestroyed's list, kept for its buffer
    std::vector<GameObject*> trimmed_;   // RemoveDestroyed's objects that lose a component, kept for its buffer
    std::uint64_t madeObjects_ = 0;
    std::uint64_t madeComponents_ = 0;
    std::uint64_t madeBeforeFrame_ = 0;  // the components made before this frame began
    bool anyDestroyed_ = false;
    bool paused_ = false;
    int buildDepth_ = 0;
    std::uint64_t stayHearersAdded_ = 0;

    std::vector<SceneDefinition> scenes_;
    int activeScene_ = -1;
    int requestedScene_ = -1;

    std::uint64_t serial_;
    Clock clock_;
    InputState input_;
    RandomGenerator random_;
    ResourceRegistry resources_;
    SequenceRunner sequences_;
    TweenSystem tweens_;
    glm::ivec2 screen_{1080, 1920};
    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
};

// A service installed while no world exists (an entry point chooses the settings store before it builds the
// world): it waits for the next world made and goes to that one only.
template <class T>
class ForNextWorld {
public:
    void Put(T value) {
        value_ = std::move(value);
        serial_ = World::NextSerial();
    }
    // What waits for this world, or an empty value when nothing does.
    T TakeFor(const World& world) {
        if (serial_ != world.serial()) return T{};
        serial_ = 0;
        return std::exchange(value_, T{});
    }

private:
    T value_{};
    std::uint64_t serial_ = 0;
};

// Game code's way to the current world, named as scene scripts expect them.
inline GameObject* FindByName(std::string_view name) { return World::Current().FindByName(name); }
inline GameObject* FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
inline std::vector<GameObject*> FindAllWithTag(std::string_view tag) { return World::Current().FindAllWithTag(tag); }
inline void Destroy(GameObject& object, float delay = 0) { World::Current().Destroy(object, delay); }
inline void Destroy(GameObject* object, float delay = 0) {
    if (object) World::Current().Destroy(*object, delay);
}
inline void Destroy(Component& component) { World::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace engine
