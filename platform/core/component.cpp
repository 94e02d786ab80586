/*
 * Forwards to the owning GameObject, so these need the owner_ that Attach sets after construction.
 */
#include "platform/core/component.hpp"

#include "platform/core/game_object.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

}  // namespace engine
