// Places the main panel's title card and START. On a phone's tall screen the title stands at the top and START at the
// bottom, off the field. On a shorter screen, such as a tablet's 3 : 4, the field fills the screen, so the two stand
// together over it, in the longest stretch of the screen's height between its top and the queen that the gate leaves
// free: the gate the wave comes out of and the queen stay in sight wherever a layout puts its gate. It follows the
// screen as it changes shape (a window resized, full screen on and off).
#pragma once

#include "content/ui_parts.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

class MainPanelPlace : public engine::Component {
public:
    engine::Ref<engine::RectTransform> title;
    engine::Ref<engine::RectTransform> start;
    Placement titleTall;
    Placement startTall;
    float startBelowTitle = 300;  ///< canvas units from the title's centre down to START's on a short screen
    float startGrowth = 1;        ///< how much larger than its rectangle START's pulse draws it
    engine::Ref<engine::Canvas> canvas;

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();
    // The title's height over its parent's middle on a short screen, canvas units.
    float TitleHeightOnShortScreen();

    engine::Ref<engine::GameObject> queen_;
    engine::Ref<engine::GameObject> gate_;  // found once the level's layout is made

    bool placedTall_ = false;
    bool placed_ = false;
    float placedHeight_ = 0;
};

}  // namespace content
