/*
 * Starts tweens that write into interface components. Each function reads the component's present
 * value as the start when it is called and hands Make a setter that holds the component by
 * reference. That reference is why Make links the tween to the component: the setter must not run
 * once the component is gone.
 */
#include "platform/ui/ui_tweens.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace engine {
namespace {

// T is deduced from both start and end, so the two must have exactly the same type.
template <class T, class Setter>
Tween& Make(const void* target, const Component& link, T start, T end, float duration, Setter set) {
    return Tweens::system().To(target, start, end, duration, std::move(set)).SetLink(link);
}

}  // namespace

Tween& TweenAlpha(CanvasGroup& group, float end, float duration) {
    return Make(&group, group, group.alpha, end, duration, [&group](float a) { group.alpha = a; });
}

Tween& TweenAlpha(Text& text, float end, float duration) {
    return Make(&text, text, text.color.a, end, duration, [&text](float a) { text.color.a = a; });
}

Tween& TweenColor(Image& image, glm::vec4 end, float duration) {
    return Make(&image, image, image.color, end, duration, [&image](glm::vec4 c) { image.color = c; });
}

Tween& TweenColor(Text& text, glm::vec4 end, float duration) {
    return Make(&text, text, text.color, end, duration, [&text](glm::vec4 c) { text.color = c; });
}

Tween& TweenFill(Image& image, float end, float duration) {
    return Make(&image, image, image.fillAmount(), end, duration, [&image](float f) { image.SetFillAmount(f); });
}

Tween& TweenAnchoredPosition(RectTransform& rect, glm::vec2 end, float duration) {
    return Make(&rect.transform(), rect, rect.anchoredPosition(), end, duration,
                [&rect](glm::vec2 p) { rect.SetAnchoredPosition(p); });
}

Tween& TweenAnchoredPositionY(RectTransform& rect, float end, float duration) {
    // x is read again at each step, so something else may move the element sideways meanwhile: if
    // x goes from 10 to 50 during the tween, it stays at 50.
    return Make(&rect.transform(), rect, rect.anchoredPosition().y, end, duration, [&rect](float y) {
        rect.SetAnchoredPosition({rect.anchoredPosition().x, y});
    });
}

}  // namespace engine
