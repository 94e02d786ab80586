/*
 * Stores placement as local values only and works out world values at each call by walking up the
 * parents, so nothing goes stale when a parent moves, at a cost that grows with depth. World
 * setters turn their argument into local values through the current parent. SetParent and
 * DetachChild keep both sides of a link in step: a transform's parent_ and that parent's
 * children_. Child lists draw their memory from SpareBuffers.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/spare_buffers.hpp"

namespace engine {

namespace {
constexpr std::size_t kChildRoom = 4;  ///< what new transforms' child lists have room for
}  // namespace

Transform::Transform(GameObject& owner)
    : owner_(&owner), children_(SpareBuffers<std::vector<Transform*>>::Take(kChildRoom)) {}

Transform::~Transform() { SpareBuffers<std::vector<Transform*>>::Give(std::move(children_)); }

glm::vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation_ = Euler(degrees); }

// Scaling the columns of the rotation gives translate * rotate * scale: a point is scaled first,
// then turned, then moved.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1);
    return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

glm::vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }

// Multiplies axis by axis and leaves rotation out, so for a turned child under an unevenly scaled
// parent it is an approximation.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(glm::vec3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

// Takes the parent's turn off the wanted one: 120 degrees about y under a parent turned 90 about y
// stores 30.
void Transform::SetRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::forward() const { return rotation() * kForward; }
glm::vec3 Transform::right() const { return rotation() * kRight; }
glm::vec3 Transform::up() const { return rotation() * kUp; }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 direction = target - position();
    // A target at the transform's own position gives no direction, so the rotation then stays as
    // it is.
    if (glm::length(direction) > 1e-6f) SetRotation(LookRotation(direction, worldUp));
}

// Multiplying on the right turns about the transform's own axes; normalising keeps rounding errors
// from building up over many calls.
void Transform::Rotate(glm::vec3 eulerDegrees) { localRotation_ = glm::normalize(localRotation_ * Euler(eulerDegrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

// Needs a non-zero scale on each axis up the chain, since a flattened matrix has no inverse.
// SetPosition under a parent relies on this too.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return rotation() * local; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps cycles out of the hierarchy; in a cycle the
    // upward walks would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world values are read through the old parent, so they must be taken before the link
    // changes.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        // Makes the room first so that push_back does not allocate: a full list of 4 asks for
        // max(5, 8) = 8. The list's memory may move, so do not reparent under a transform while
        // iterating its children().
        SpareBuffers<std::vector<Transform*>>::Reserve(parent_->children_, parent_->children_.size() + 1);
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // Undoes lossyScale: world scale 6 under a parent of -2 gives 6 / 2 * -1 = -3. The floor
        // avoids a division by zero; a parent axis of 0 has sign 0 and leaves the local scale 0.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    // Comes last, so the owner is told once link and placement are final; a refused call does not
    // get here.
    owner_->ParentChanged();
}

// Keeps the local values, which count as world values from then on, and does not call
// ParentChanged.
void Transform::DetachChild(Transform& child) {
    std::erase(children_, &child);
    child.parent_ = nullptr;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_)
        if (child->gameObject().name == name) return child;
    return nullptr;
}

// The walk starts at the parent, so a transform is not its own child; SetParent tests that case
// separately.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// A linear search of the parent's list; a transform without a parent reports 0.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace engine
