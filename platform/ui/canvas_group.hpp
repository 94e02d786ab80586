// One alpha and two switches for an element and everything under it. Groups multiply down the hierarchy:
// a panel at half alpha inside a panel at half alpha is drawn at a quarter.
#pragma once

#include "platform/core/component.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;  ///< 0-1
    // Buttons under the group can be pressed.
    bool interactable = true;
    // Elements under the group take pointer input; when false, taps pass through them.
    bool blocksRaycasts = true;

    // Over every enabled group on the object and its ancestors: the product of their alphas (each held
    // to 0-1), and whether all are interactable and all block raycasts.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace engine
