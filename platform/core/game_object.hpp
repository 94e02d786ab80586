// A named object in the scene: tag, layer, active flag, a Transform and ordered components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class GameObject : public Object {
public:
    GameObject(World& world, std::string_view name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    // Destroy() was called for this object or an ancestor; it goes at the end of the frame.
    bool destroyed() const { return destroyPending_; }
    // Which of components() override OnTriggerEnter, OnTriggerStay and OnTriggerExit, a bit each by place, so that
    // the physics goes straight to them; made again once components have gone. nullptr for an object of more than
    // eight components, whose components are each asked. One removed but not yet gone counts.
    struct TriggerHearers {
        std::uint8_t enter = 0;
        std::uint8_t stay = 0;
        std::uint8_t exit = 0;
    };
    const TriggerHearers* triggerHearers() const {
        if (components_.size() > kHearerPlaces) return nullptr;
        if (hearersMade_ != components_.size()) MakeTriggerHearers();
        return &hearers_;
    }
    // Whether a component that overrides the moment may be there: false only when none is. It is read without the
    // list of components, for every pair the physics tells, and says true once one has come after some went, until
    // the bits are made again.
    bool mayHearTrigger(std::uint8_t TriggerHearers::*moment) const {
        return hearers_.*moment != 0 || hearersMade_ == kHearersStale;
    }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "kept object storage is not over-aligned");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.hasUpdate_ = !KeepsEmptyUpdate<T>;
        ref.hasLateUpdate_ = !KeepsEmptyLateUpdate<T>;
        ref.hasTriggerEnter_ = !KeepsEmptyTriggerEnter<T>;
        ref.hasTriggerStay_ = !KeepsEmptyTriggerStay<T>;
        ref.hasTriggerExit_ = !KeepsEmptyTriggerExit<T>;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->removed_)
                if (auto* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform_.children())
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    void ParentChanged();
    void RefreshActive();
    static constexpr std::size_t kHearerPlaces = 8;      // bits in each of TriggerHearers' masks
    static constexpr std::uint8_t kHearersStale = 0xff;  // more than any count hearers_ describes
    void MakeTriggerHearers() const;
    void NoteTriggerHearer(std::size_t place, const Component& component) const;

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool surviveSceneLoad_ = false;
    // Small, so that the object is no larger than without them: its storage is kept by size.
    mutable TriggerHearers hearers_;
    mutable std::uint8_t hearersMade_ = 0;  // the count of components that hearers_ describes
    std::uint64_t number_ = 0;  // made as its world's number_-th object: the order of the world's objects
};

bool Component::isActiveAndEnabled() const { return enabled && !removed_ && owner_->activeInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
