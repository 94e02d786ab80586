#include "game/ui/panel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/ui_tweens.hpp"

using namespace engine;

CanvasGroup* Panel::group() const { return GetComponent<CanvasGroup>(); }

void Panel::Active(bool isActive) {
    if (CanvasGroup* g = group()) {
        g->alpha = isActive ? 1.0f : 0.0f;
        g->blocksRaycasts = true;
    }
    gameObject().SetActive(isActive);
}

void Panel::ActiveSmooth(bool isActive, float duration) {
    CanvasGroup* g = group();
    if (isActive) {
        gameObject().SetActive(true);
        if (g) {
            g->blocksRaycasts = true;
            TweenAlpha(*g, 1, duration);
        }
        return;
    }
    if (!g) {
        gameObject().SetActive(false);
        return;
    }
    // A panel on its way out takes no more taps: they go to what lies below it, as they will once it is gone.
    g->blocksRaycasts = false;
    Ref<GameObject> object = gameObject();
    TweenAlpha(*g, 0, duration).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}
