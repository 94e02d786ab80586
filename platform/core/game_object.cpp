#include "platform/core/game_object.hpp"

#include "platform/core/world.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) world_->ObjectActivated(*this);
    // By index: an Awake may add children.
    const std::vector<Transform*>& children = transform_.children();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->gameObject().RefreshActive();
}

void GameObject::ParentChanged() { RefreshActive(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& added = *component;
    if (added.hasTriggerStay_) {
        hearsTriggerStay_ = true;
        ++stayHearersAdded_;
    }
    components_.push_back(std::move(component));
    world_->ComponentAdded(added);
}

}  // namespace engine
