// Places the tutorial panel's instruction clear of the queen and her slots, which it once covered. Under them where
// the screen has room for it at its pulse's height above the home bar (a phone). A tablet's 3 : 4 field reaches the
// bottom of the screen, so there it stands at the top of the field, under the top bar, where nothing has come yet when
// level 1 shows its first instruction; but while a boss walks the far end of its road, over the queen's head instead.
// It follows her as she grows and the screen as it changes shape.
#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

class InstructionPlace : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    float pulse = 1;  ///< how much larger than its rectangle the instruction's pulse draws it
    // The top bar's elements: shown ones over the text's width keep it below them.
    std::vector<engine::Ref<engine::RectTransform>> keepBelow;

    void LateUpdate() override;

private:
    // The text's middle, canvas units over the canvas's middle, when it hangs under the top bar.
    float UnderTheTopBar(float reach) const;

    engine::Ref<engine::GameObject> queen_;
    engine::Ref<engine::GameObject> slots_;  // found once the scene is made
};

}  // namespace content
