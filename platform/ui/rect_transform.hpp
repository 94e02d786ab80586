// The placement of an interface element inside its parent's rectangle: anchors, pivot, anchored position
// and size. The element's Transform holds the result (local position in the parent, scale, rotation), so
// transform tweens and SetPosition work on interface elements too.
#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class Canvas;

// An axis-aligned rectangle: min corner and size.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
public:
    // Fractions of the parent's rectangle, 0-1 (0 = left/bottom edge, 1 = right/top edge).
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    // Fraction of this rectangle that the position refers to and that scale and rotation turn about.
    glm::vec2 pivot() const { return pivot_; }
    // Size beyond the span of the anchors, in parent units: the size itself when both anchors meet.
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Where the pivot sits relative to the anchors' reference point, in parent units.
    glm::vec2 anchoredPosition() const;

    // These keep the anchored position of this element and of every element under it, as layout code
    // expects: changing anchors or size reshapes the element around its anchored pivot. Setting the value
    // they already have does nothing, so a layout fitted every frame costs little.
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetSizeDelta(glm::vec2 size);
    // By default the anchored position stays, so the rectangle moves around the pivot's spot (what a
    // script setting the pivot gets); keepRectInPlace moves the pivot inside a rectangle that stays put.
    void SetPivot(glm::vec2 pivot, bool keepRectInPlace = false);
    void SetAnchoredPosition(glm::vec2 position);

    // Width and height in this element's own units (before its scale).
    glm::vec2 size() const;
    // This rectangle in its own space, whose origin is the pivot.
    Rect rect() const;
    // The parent's rectangle in the parent's space: the nearest ancestor that is a rect or the canvas.
    Rect parentRect() const;
    // The pivot's position in the parent's space (the Transform's local position).
    glm::vec2 localPositionInParent() const;
    // This rectangle in the parent's space, before scale and rotation.
    Rect rectInParent() const;

    // Screen pixels, origin at the bottom-left corner, y up.
    glm::vec2 worldPosition() const;
    // The bounds of this rectangle on screen, with scale (about the pivot) and rotation applied.
    Rect screenRect() const;
    // The same for a part of it, given in its own space (origin at the pivot).
    Rect ScreenRectOf(const Rect& part) const;
    glm::vec2 screenCentre() const;
    // Whether a screen point falls on this rectangle as it is drawn; false when it is scaled to nothing.
    bool ContainsScreenPoint(glm::vec2 point) const;

    // The canvas this element is drawn on, or nullptr.
    Canvas* canvas() const;

private:
    glm::vec2 AnchorReference(const Rect& parent) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

namespace detail {
using AnchoredPositions = std::vector<std::pair<RectTransform*, glm::vec2>>;
// Every element under root with its anchored position, in the buffer the last restore gave back.
AnchoredPositions TakeAnchoredPositions(Transform& root);
// Puts each element back at its kept position and keeps the buffer for the next take.
void RestoreAnchoredPositions(AnchoredPositions&& kept);
}  // namespace detail

// Runs change, which alters rectangles or the canvas at or above the elements under root, then puts every
// element under root (root included) back at the anchored position it had before.
template <class Change>
void KeepAnchoredPositions(Transform& root, Change&& change) {
    detail::AnchoredPositions kept = detail::TakeAnchoredPositions(root);
    std::forward<Change>(change)();
    detail::RestoreAnchoredPositions(std::move(kept));
}

}  // namespace engine
