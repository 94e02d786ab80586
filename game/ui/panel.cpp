/*
 * Switches a panel's object together with its group alpha, at once or through a fade.
 */
#include "game/ui/panel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/ui_tweens.hpp"

using namespace engine;

CanvasGroup* Panel::group() const { return GetComponent<CanvasGroup>(); }

void Panel::Active(bool isActive) {
    if (CanvasGroup* g = group()) g->alpha = isActive ? 1.0f : 0.0f;
    gameObject().SetActive(isActive);
}

void Panel::ActiveSmooth(bool isActive, float duration) {
    CanvasGroup* g = group();
    if (isActive) {
        gameObject().SetActive(true);
        if (g) TweenAlpha(*g, 1, duration);
        return;
    }
    if (!g) {
        gameObject().SetActive(false);
        return;
    }
    // The callback keeps a handle to the object rather than the panel itself, and tests it,
    // because the object may be gone before the fade ends.
    Ref<GameObject> object = gameObject();
    TweenAlpha(*g, 0, duration).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}
