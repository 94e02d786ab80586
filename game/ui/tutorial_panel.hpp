// The panel that carries the tutorial instructions above the game panel.
#pragma once

#include "game/ui/panel.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TutorialPanel : public Panel {
public:
    engine::Ref<engine::Text> instruction;
    engine::Ref<engine::Image> hand;
};
