// Tweens of interface values. Alpha, colour and fill tweens name their component as target; the placement
// tweens of a rect name its object's Transform, as the scale and local-position tweens do, so that
// Tweens::Kill(&rect.transform()) stops every move of an element at once. Each stops when its component is gone.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/tween.hpp"

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

Tween& TweenAlpha(CanvasGroup& group, float end, float duration);
// The alpha of the text's colour.
Tween& TweenAlpha(Text& text, float end, float duration);
Tween& TweenColor(Image& image, glm::vec4 end, float duration);
Tween& TweenColor(Text& text, glm::vec4 end, float duration);
Tween& TweenFill(Image& image, float end, float duration);
Tween& TweenAnchoredPosition(RectTransform& rect, glm::vec2 end, float duration);
Tween& TweenAnchoredPositionY(RectTransform& rect, float end, float duration);

}  // namespace engine
