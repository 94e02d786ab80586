// The panel of a decided level: the won or the lost variant drops in, and its button plays on.
#pragma once

#include "game/ui/end_panel_container.hpp"
#include "game/ui/panel.hpp"

class EndPanel : public Panel {
public:
    EndPanelContainer success;
    EndPanelContainer fail;

    void Success();
    void Fail();
    // The continue button's action in both variants.
    void OnPressRestart();

private:
    void Appear(float duration);

    EndPanelContainer activePanel;
};
