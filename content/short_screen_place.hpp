// Places an interface element one way on a phone's tall screen and another on a shorter one, such as a tablet's
// 3 : 4, where the tall screen's places would cover what the camera shows at the top and the bottom. It follows the
// screen as it changes shape (a window resized, full screen on and off).
#pragma once

#include "content/ui_parts.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace content {

// Height over width of the canvas below which a screen is short.
inline constexpr float kShortScreenBelow = 1.55f;
// Whether the canvas is fitted to a short screen; false while it has no size yet.
bool IsShortScreen(const engine::Canvas& canvas);

class ShortScreenPlace : public engine::Component {
public:
    Placement tall;
    Placement shortScreen;
    engine::Ref<engine::Canvas> canvas;

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();

    int placed_ = -1;  // which placement stands: 0 tall, 1 short, -1 neither yet
};

// Gives an element under the canvas its two places.
void PlaceForTheScreen(engine::GameObject& element, engine::GameObject& canvas, const Placement& tall,
                       const Placement& shortScreen);

}  // namespace content
