// The panel before a level starts: its number, the money it starts with and the start button.
#pragma once

#include "game/ui/panel.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Text;
}

class MainPanel : public Panel {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> moneyText;

    // Written once: the main panel does not follow later changes.
    void Start() override;

    // The start button's action.
    void OnPressStart();
};
