// Base of every behaviour attached to a GameObject. Override only the moments you need.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/object.hpp"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    // At creation (once the whole template or scene it belongs to is built, and its object is active).
    virtual void Awake() {}
    // Before the first Update, in the frame after creation at the earliest.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Whether an OnTriggerEnter (or OnTriggerStay) told now could change anything, whatever the other collider. The
    // physics may ask once a stage, after the stage's exits, and pass over that stage's enters (or stays) to a
    // component that says no; so a no must hold for the rest of the stage, whatever the callbacks told after it do.
    // Yes unless a class knows better.
    virtual bool CanActOnTriggerEnter() const { return true; }
    virtual bool CanActOnTriggerStay() const { return true; }
    // When the object (or this component alone) is removed at the end of a frame.
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    bool CompareTag(std::string_view tag) const;
    template <class T> T* GetComponent() const;

    // Whether the component takes part; each turn from on to off counts in leftPlay().
    class Enabled {
    public:
        operator bool() const { return on_; }
        Enabled& operator=(bool on) {
            leftPlay_ += static_cast<std::uint64_t>(on_ && !on);
            on_ = on;
            return *this;
        }
        Enabled& operator=(const Enabled&) = delete;  // a copy would pass the count by

    private:
        bool on_ = true;
    };
    Enabled enabled;
    // Defined in game_object.hpp, inline: the physics asks it of every component each frame.
    inline bool isActiveAndEnabled() const;
    // The class overrides OnTriggerEnter, OnTriggerStay or OnTriggerExit: the physics tells only those.
    bool hearsTriggerEnter() const { return hasTriggerEnter_; }
    bool hearsTriggerStay() const { return hasTriggerStay_; }
    bool hearsTriggerExit() const { return hasTriggerExit_; }
    // Times that a component, in any world, was disabled or removed or its object left the active hierarchy: while it
    // stays the same, a component that was active and enabled still is.
    static std::uint64_t leftPlay() { return leftPlay_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool removed_ = false;  // asked to be destroyed on its own: gets no more callbacks
    bool hasUpdate_ = true;      // the class overrides Update; the frame calls only those
    bool hasLateUpdate_ = true;  // the class overrides LateUpdate
    bool hasTriggerEnter_ = true;  // the class overrides OnTriggerEnter
    bool hasTriggerStay_ = true;   // the class overrides OnTriggerStay
    bool hasTriggerExit_ = true;   // the class overrides OnTriggerExit
    bool notifiedDestroy_ = false;
    bool asleep_ = false;  // in the world's list of components waiting to wake before they can start
    std::uint64_t number_ = 0;  // made as its world's number_-th component: the order the world's lists keep
    static inline std::uint64_t leftPlay_ = 0;
};

// Component classes that keep one of Component's empty Update, LateUpdate and trigger callbacks. An override that
// is not public cannot be seen from here and counts as an override.
template <class T>
concept KeepsEmptyUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
concept KeepsEmptyLateUpdate =
    requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
template <class T>
concept KeepsEmptyTriggerEnter =
    requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>; };
template <class T>
concept KeepsEmptyTriggerStay =
    requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>; };
template <class T>
concept KeepsEmptyTriggerExit =
    requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>; };

}  // namespace engine
