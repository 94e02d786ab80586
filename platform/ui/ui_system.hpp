// The interface's part of the frame: fits the canvases to the screen and turns the primary pointer into
// presses, releases and button clicks on the topmost element under it. Obtained with world.Get<UiSystem>();
// a canvas registers itself when it wakes.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace engine {

class Button;
class Canvas;
class GameObject;

class UiSystem : public Subsystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    void Add(Canvas& canvas);
    // Live canvases in the order they woke; a later canvas is drawn over an earlier one.
    std::vector<Canvas*> canvases();

    // Frame stage 1, right after input is sampled.
    void OnInput() override;

    // The topmost element under a screen point that takes pointer input, or nullptr. Targets are
    // enabled buttons and raycast-target images on an active canvas that are active, not faded out
    // (group alpha above 0) and under no group that lets taps through. Drawing order decides: a later
    // sibling is over an earlier one, a child over its parent.
    GameObject* HitTest(glm::vec2 screenPoint);
    // Whether a tap there lands on the interface rather than on the world.
    bool IsPointerOverUi(glm::vec2 screenPoint) { return HitTest(screenPoint) != nullptr; }

    // Calls the button's action as a tap on it would, if a player could press it now; otherwise logs a
    // warning saying why and returns false. Whether another element covers it is not asked.
    bool PressButton(Button& button);
    // Why a player could not press the button now; empty when they could.
    std::string WhyNotPressable(const Button& button);

private:
    void CollectLive(std::vector<Canvas*>& live);
    void Press(glm::vec2 point);
    // A cancelled release clicks nothing.
    void Release(glm::vec2 point, bool cancelled);
    void Track(glm::vec2 point);
    void Click(Button& button);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> fitting_;  // the frame's canvases to fit, kept to reuse its buffer
    Ref<Button> pressedButton_;
    Ref<GameObject> pressReceiver_;
    glm::vec2 pressPosition_{0};
};

}  // namespace engine
