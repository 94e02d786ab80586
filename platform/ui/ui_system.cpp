/*
 * Turns the pointer state of each frame into button clicks and handler events. Input first refits
 * the live canvases, then takes one of three paths: a press looks for the topmost target and
 * remembers the button and the event receiver found from it, a held pointer updates that button's
 * pressed look, and a release clears both before it delivers the up event and perhaps clicks.
 * Button and receiver are looked up separately by walking up from the hit, so they can be
 * different objects. Presses made from code skip the pointer path and meet only at the final
 * click.
 */
#include "platform/ui/ui_system.hpp"

#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/core/guarded.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {
namespace {

// An enabled button counts even when it is not interactable, so it still covers whatever lies
// beneath it.
bool IsTarget(const GameObject& object, glm::vec2 point) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    const Button* button = object.GetComponent<Button>();
    const Image* image = object.GetComponent<Image>();
    const bool target = (button && button->enabled) || (image && image->enabled && image->raycastTarget);
    return target && rect->ContainsScreenPoint(point);
}

// Reverse drawing order, so the first target found is the topmost. A group that is faded out or lets taps
// through hides its whole subtree from the pointer.
GameObject* Topmost(Transform& t, glm::vec2 point, bool candidate) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy() || object.destroyed()) return nullptr;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->enabled && (group->alpha <= 0 || !group->blocksRaycasts)) return nullptr;
    // Children are searched without testing this object's own rectangle, so a child that sticks
    // out of its parent can still be hit.
    const auto& children = t.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = Topmost(**it, point, true)) return hit;
    // HitTest passes candidate as false for the canvas's own object, which is therefore never a
    // hit itself, while every recursive call passes true.
    return candidate && IsTarget(object, point) ? &object : nullptr;
}

// A tap on a button's label or icon is a tap on the button: the nearest enabled button from the hit up.
Button* ButtonFor(GameObject* hit) {
    // The walk skips disabled buttons but stops at one that is merely not interactable, so a tap
    // on that one never reaches a button further up.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (Button* button : t->gameObject().GetComponents<Button>())
            if (button->enabled) return button;
    return nullptr;
}

std::vector<PointerHandler*> HandlersOn(const GameObject& object) {
    std::vector<PointerHandler*> handlers;
    for (Component* c : object.GetComponents<Component>())
        if (c->enabled)
            if (auto* handler = dynamic_cast<PointerHandler*>(c)) handlers.push_back(handler);
    return handlers;
}

// The nearest object with an enabled handler, starting at the hit itself; its ancestors' handlers
// do not get the event.
GameObject* ReceiverFor(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

void Deliver(GameObject& receiver, void (PointerHandler::*event)(const PointerEventData&), const char* moment,
             const PointerEventData& data) {
    // The handler list is built once before the first call, so a handler enabled by another one
    // here waits for the next event.
    for (PointerHandler* handler : HandlersOn(receiver)) Guarded(moment, receiver, [&] { (handler->*event)(data); });
}

bool Clickable(const Button& button) {
    return button.isActiveAndEnabled() && button.interactable &&
           CanvasGroup::EffectiveInteractable(button.gameObject());
}

}  // namespace

void UiSystem::Add(Canvas& canvas) { canvases_.emplace_back(canvas); }

std::vector<Canvas*> UiSystem::canvases() {
    std::vector<Canvas*> live;
    CollectLive(live);
    return live;
}

void UiSystem::CollectLive(std::vector<Canvas*>& live) {
    // Erasing keeps the remaining order, on which HitTest relies to search the last canvas first.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    live.clear();
    for (const Ref<Canvas>& c : canvases_) live.push_back(c.get());
}

void UiSystem::OnInput() {
    CollectLive(fitting_);
    // Fitting comes before any hit test, so that the pointer is compared with rectangles for the
    // current screen size.
    for (Canvas* canvas : fitting_) canvas->Fit(world_.screenSize());
    const InputState& input = world_.input();
    const glm::vec2 point = input.pointerPosition();
    if (input.pointerDown())
        Press(point);
    else if (input.pointerUp())
        Release(point, input.pointerCancelled());
    else if (input.pointerHeld())
        Track(point);
}

GameObject* UiSystem::HitTest(glm::vec2 screenPoint) {
    const std::vector<Canvas*> live = canvases();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.isActiveAndEnabled()) continue;
        if (GameObject* hit = Topmost(canvas.transform(), screenPoint, false)) return hit;
    }
    return nullptr;
}

void UiSystem::Press(glm::vec2 point) {
    GameObject* hit = HitTest(point);
    pressPosition_ = point;
    Button* button = ButtonFor(hit);
    // The button is kept even if it cannot be clicked yet, since Track and Release each ask again.
    pressedButton_ = button;
    if (button) button->pressed_ = Clickable(*button);
    GameObject* receiver = ReceiverFor(hit);
    pressReceiver_ = receiver;
    if (receiver) Deliver(*receiver, &PointerHandler::OnPointerDown, "OnPointerDown", {point, point, hit});
}

void UiSystem::Release(glm::vec2 point, bool cancelled) {
    GameObject* hit = HitTest(point);
    // Both members are emptied before any handler or click action runs; the local references carry
    // on and are tested again before use.
    const Ref<Button> button = std::exchange(pressedButton_, {});
    const Ref<GameObject> receiver = std::exchange(pressReceiver_, {});
    if (button) button->pressed_ = false;
    // The up event goes to the object that took the press, wherever the pointer is now, and also
    // when the release is cancelled.
    if (receiver && receiver->activeInHierarchy())
        Deliver(*receiver, &PointerHandler::OnPointerUp, "OnPointerUp", {point, pressPosition_, hit});
    // The release may have changed the interface: look again at what is under the pointer.
    if (!cancelled && button && ButtonFor(HitTest(point)) == button.get() && Clickable(*button)) Click(*button);
}

void UiSystem::Track(glm::vec2 point) {
    // Sliding off the button clears its pressed state and sliding back restores it, because
    // pressedButton_ itself stays set until the release.
    if (Button* button = pressedButton_.get())
        button->pressed_ = ButtonFor(HitTest(point)) == button && Clickable(*button);
}

void UiSystem::Click(Button& button) {
    Guarded("onClick", button.gameObject(), [&] { button.onClick.Invoke(); });
}

// The first failing test gives the reason, so an inactive object with a disabled button reports
// only that it is inactive.
std::string UiSystem::WhyNotPressable(const Button& button) {
    const GameObject& object = button.gameObject();
    if (object.destroyed()) return "it is being destroyed";
    if (!object.activeInHierarchy()) return "it is inactive";
    if (!button.enabled) return "its button component is disabled";
    if (!button.interactable) return "it is not interactable";
    if (!CanvasGroup::EffectiveInteractable(object)) return "a group above it is not interactable";
    if (CanvasGroup::EffectiveAlpha(object) <= 0) return "it is faded out (group alpha 0)";
    if (!CanvasGroup::EffectiveBlocksRaycasts(object)) return "a group above it lets taps through";
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return "it has no rect transform";
    const Canvas* canvas = rect->canvas();
    if (!canvas || !canvas->enabled) return "it is on no canvas";
    const Rect onScreen = rect->screenRect();
    if (onScreen.size.x <= 0 || onScreen.size.y <= 0) return "it has no area on screen (scaled to nothing)";
    return {};
}

bool UiSystem::PressButton(Button& button) {
    const std::string why = WhyNotPressable(button);
    if (!why.empty()) {
        Log::Warn("button \"", button.gameObject().name, "\" cannot be pressed now: ", why);
        return false;
    }
    // Only onClick runs here: pressed_ stays as it was and no pointer handler is told.
    Click(button);
    return true;
}

}  // namespace engine
