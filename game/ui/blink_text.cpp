/*
 * Start reads fadeOut once to choose one of two endless yoyo tweens, so changing the flag later
 * leaves the running pulse as it is.
 */
#include "game/ui/blink_text.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_tweens.hpp"

using namespace engine;

void BlinkText::Start() {
    if (fadeOut) {
        // An object without a Text gets no pulse; the scale branch does not step in.
        if (Text* label = GetComponent<Text>())
            TweenAlpha(*label, 0.3f, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        return;
    }
    // Scaled about its centre, not about wherever the layout put the pivot.
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetPivot({0.5f, 0.5f});
    TweenScale(transform(), kGrowth, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}
