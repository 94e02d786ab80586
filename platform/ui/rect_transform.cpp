/*
 * Places an element inside the nearest canvas or rectangle above it, from its anchors, pivot and
 * size delta. Only the transform's local position is stored; the anchored position, size and
 * parent rectangle are worked out again on each call by walking up the hierarchy. A change of
 * anchors, pivot or size therefore alters what the anchored positions of the element and those
 * under it are measured from, so the setters make it through KeepAnchoredPositions. The screen
 * queries take the resulting rectangle through the world matrix.
 */
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace engine {
namespace {

// The rectangle an object offers its children, if it is the canvas or a rect.
bool OwnRect(const GameObject& object, Rect& out) {
    // The canvas is asked first, so on an object that has both, its rectangle wins over the
    // rect's.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        out = canvas->rect();
        return true;
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        out = rect->rect();
        return true;
    }
    return false;
}

glm::vec2 Apply(const glm::mat4& m, glm::vec2 point) { return glm::vec2(m * glm::vec4(point, 0, 1)); }

// The upright box around the four mapped corners. It grows when the matrix turns the rectangle: a
// 2 by 2 square turned by 45 degrees gives a box about 2.83 wide. Taking the lowest and highest
// corner also keeps the size positive under a mirroring scale.
Rect Bounds(const glm::mat4& m, const Rect& r) {
    const glm::vec2 corners[] = {Apply(m, r.min), Apply(m, {r.max().x, r.min.y}), Apply(m, r.max()),
                                 Apply(m, {r.min.x, r.max().y})};
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return {low, high - low};
}

void Collect(Transform& t, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    if (RectTransform* rect = t.gameObject().GetComponent<RectTransform>())
        out.emplace_back(rect, rect->anchoredPosition());
    for (Transform* child : t.children()) Collect(*child, out);
}

}  // namespace

namespace detail {
namespace {
// A layout kept each frame (a safe area fitting itself) then costs no allocation. A nested take finds it
// empty and makes its own.
thread_local AnchoredPositions spare;
}  // namespace

// Must run before the layout changes, since the positions are derived from the anchors and sizes
// of that moment. The list holds plain pointers, so its rects must live until the restore.
AnchoredPositions TakeAnchoredPositions(Transform& root) {
    AnchoredPositions kept = std::move(spare);
    // A moved-from vector has no promised content; the reset makes sure a nested take starts from
    // an empty one.
    spare = {};
    kept.clear();
    Collect(root, kept);
    return kept;
}

void RestoreAnchoredPositions(AnchoredPositions&& kept) {
    for (const auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
    // Clearing drops the pointers but keeps the capacity for the next take.
    kept.clear();
    spare = std::move(kept);
}
}  // namespace detail

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    for (const Transform* t = parent; t; t = t->parent()) {
        Rect r;
        if (!OwnRect(t->gameObject(), r)) continue;
        if (t == parent) return r;
        // Plain objects stand between: carry the rectangle into the parent's space.
        const glm::mat4 parentMatrix = parent->localToWorldMatrix();
        // A parent scaled to nothing has no inverse, so its children get an empty rectangle at the
        // origin.
        if (std::abs(glm::determinant(parentMatrix)) < 1e-12f) return {};
        return Bounds(glm::inverse(parentMatrix) * t->localToWorldMatrix(), r);
    }
    // With no canvas or rect above, the anchors have no effect: the size is the size delta and the
    // anchored position is the local one.
    return {};
}

// The pivot picks the point between the two anchors, on each axis by itself. In a parent from -540
// to 540 with anchors 0 and 1, a pivot of 0.25 gives -540 + 1080 * 0.25 = -270.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min + parent.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec2 local = AnchorReference(parentRect()) + position;
    // The depth is carried over, as anchoring works in the plane only.
    transform().SetLocalPosition({local, transform().localPosition().z});
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    if (anchor == anchorMin_) return;
    KeepAnchoredPositions(transform(), [&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    if (anchor == anchorMax_) return;
    KeepAnchoredPositions(transform(), [&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Both anchors change in one step, so the positions are kept once and not around a half-made
    // change.
    KeepAnchoredPositions(transform(), [&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == sizeDelta_) return;
    KeepAnchoredPositions(transform(), [&] { sizeDelta_ = size; });
}

void RectTransform::SetPivot(glm::vec2 pivot, bool keepRectInPlace) {
    // The new pivot's spot in the old rectangle, from the old pivot, in own units.
    const glm::vec2 shift = (pivot - pivot_) * size();
    KeepAnchoredPositions(transform(), [&] { pivot_ = pivot; });
    if (!keepRectInPlace) return;
    Transform& t = transform();
    // The zero w leaves out the translation, so the shift is only turned and scaled into the
    // parent's space.
    t.SetLocalPosition(t.localPosition() + glm::vec3(t.localMatrix() * glm::vec4(shift, 0, 0)));
}

// Anchors apart stretch the element with its parent: a parent 1080 wide, anchors 0 and 1 and a
// delta of -40 give 1040. With equal anchors the delta is the size.
glm::vec2 RectTransform::size() const { return parentRect().size * (anchorMax_ - anchorMin_) + sizeDelta_; }

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    // The pivot is the origin, so a width of 200 with a pivot of 0.25 runs from -50 to 150.
    return {-pivot_ * s, s};
}

glm::vec2 RectTransform::localPositionInParent() const { return glm::vec2(transform().localPosition()); }

Rect RectTransform::rectInParent() const {
    const Rect own = rect();
    // The element's own rotation and scale are left out here, unlike in screenRect.
    return {localPositionInParent() + own.min, own.size};
}

glm::vec2 RectTransform::worldPosition() const { return glm::vec2(transform().position()); }

Rect RectTransform::screenRect() const { return ScreenRectOf(rect()); }

Rect RectTransform::ScreenRectOf(const Rect& part) const { return Bounds(transform().localToWorldMatrix(), part); }

glm::vec2 RectTransform::screenCentre() const { return Apply(transform().localToWorldMatrix(), rect().centre()); }

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
    // Seen straight down the z axis, the element's plane maps to the screen by this 2D affine map.
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::mat2 linear{glm::vec2(m[0]), glm::vec2(m[1])};
    // An element scaled to nothing or seen edge-on covers no area, so it contains no point.
    if (std::abs(glm::determinant(linear)) < 1e-9f) return false;
    // Bringing the point into the element's own units tests the turned rectangle itself, not the
    // larger box that screenRect gives.
    return rect().Contains(glm::inverse(linear) * (point - glm::vec2(m[3])));
}

// The search starts at the parent, so a canvas on the element's own object is not found; null
// means there is none above.
Canvas* RectTransform::canvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* found = t->gameObject().GetComponent<Canvas>()) return found;
    return nullptr;
}

}  // namespace engine
