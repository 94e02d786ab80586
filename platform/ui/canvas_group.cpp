/*
 * Combines the enabled groups on an object and its ancestors through one upward walk,
 * ForEachGroup. The queries start from 1 or true, so an object with no group is opaque,
 * interactable and blocks raycasts.
 */
#include "platform/ui/canvas_group.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace engine {
namespace {

template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
            if (group->enabled) visit(*group);
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // Clamping comes before the product, so a group at 2 above one at 0.5 gives 0.5, not 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= Clamp01(g.alpha); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool all = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { all = all && g.interactable; });
    return all;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool all = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { all = all && g.blocksRaycasts; });
    return all;
}

}  // namespace engine
