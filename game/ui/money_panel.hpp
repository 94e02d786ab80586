// The in-level money counter, refreshed every frame.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Text;
}

class MoneyPanel : public engine::Component {
public:
    engine::Ref<engine::Text> moneyText;

    void Update() override;
};
