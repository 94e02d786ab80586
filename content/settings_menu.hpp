// The fold-out settings menu in the top right corner of the main panel: the gear button and the sound and
// vibration toggles that slide out from under it.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace content {

// Shows a toggle's setting off as more than a ring: its ring and icon grey and a bar crosses them.
class SettingOffMark : public engine::Component {
public:
    bool vibration = false;              ///< which setting: vibration, else sound
    engine::Ref<engine::Image> picture;  ///< the disc or ring behind the icon
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::GameObject> cross;

    void LateUpdate() override;
};

// Builds the menu under panel and binds its three buttons to the menu's press operations.
void BuildSettingsMenu(engine::GameObject& panel);

}  // namespace content
