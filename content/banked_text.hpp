// A label of the end panel's won variant that shows the money as banked: the level's money is banked after the
// panel hears of the win, so the label reads the store's value each frame it is shown.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Text;
}

namespace content {

class BankedText : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    void LateUpdate() override;
};

}  // namespace content
