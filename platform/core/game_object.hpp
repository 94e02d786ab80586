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
    // A component that overrides OnTriggerStay has been added (it may since have gone).
    bool hearsTriggerStay() const { return hearsTriggerStay_; }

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

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool surviveSceneLoad_ = false;
    bool hearsTriggerStay_ = false;
    std::uint64_t number_ = 0;  // made as its world's number_-th object: the order of the world's objects
};

bool Component::isActiveAndEnabled() const { return enabled && !removed_ && owner_->activeInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
