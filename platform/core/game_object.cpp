#include "platform/core/game_object.hpp"

#include "platform/core/spare_buffers.hpp"
#include "platform/core/world.hpp"

namespace engine {

namespace {
// Room that new objects' buffers get: most names and component lists fit.
constexpr std::size_t kNameRoom = 32;
constexpr std::size_t kComponentRoom = 8;
}  // namespace

GameObject::GameObject(World& world, std::string_view objectName)
    : name(SpareBuffers<std::string>::Take(kNameRoom)),
      world_(&world),
      transform_(*this),
      components_(SpareBuffers<std::vector<std::unique_ptr<Component>>>::Take(kComponentRoom)) {
    name.assign(objectName);
}

GameObject::~GameObject() {
    // The components go first, in order, while the rest of the object is still whole.
    components_.clear();
    SpareBuffers<std::vector<std::unique_ptr<Component>>>::Give(std::move(components_));
    SpareBuffers<std::string>::Give(std::move(name));
}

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
    if (now)
        world_->ObjectActivated(*this);
    else
        ++Component::leftPlay_;
    // By index: an Awake may add children.
    const std::vector<Transform*>& children = transform_.children();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->gameObject().RefreshActive();
}

void GameObject::ParentChanged() { RefreshActive(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& added = *component;
    if (added.hasTriggerStay_) ++world_->stayHearersAdded_;
    // Kept up to date as components come; once some have gone, made again when next asked for.
    if (hearersMade_ == components_.size() && components_.size() < kHearerPlaces) {
        NoteTriggerHearer(components_.size(), added);
        hearersMade_ = static_cast<std::uint8_t>(components_.size() + 1);
    } else {
        hearersMade_ = kHearersStale;
    }
    SpareBuffers<std::vector<std::unique_ptr<Component>>>::Reserve(components_, components_.size() + 1);
    components_.push_back(std::move(component));
    world_->ComponentAdded(added);
}

void GameObject::MakeTriggerHearers() const {
    hearers_ = {};
    for (std::size_t i = 0; i < components_.size(); ++i) NoteTriggerHearer(i, *components_[i]);
    hearersMade_ = static_cast<std::uint8_t>(components_.size());
}

void GameObject::NoteTriggerHearer(std::size_t place, const Component& component) const {
    const auto bit = static_cast<std::uint8_t>(1u << place);
    if (component.hasTriggerEnter_) hearers_.enter |= bit;
    if (component.hasTriggerStay_) hearers_.stay |= bit;
    if (component.hasTriggerExit_) hearers_.exit |= bit;
}

}  // namespace engine
