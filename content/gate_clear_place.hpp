// Places an interface element at the first of its places that keeps clear of the gate the wave comes out of, as the
// screen shows it: the skip button, whose place under the money pill meets layout 3's gate at the top right of a
// 3 : 4 screen. It follows the screen as it changes shape.
#pragma once

#include <vector>

#include "content/ui_parts.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class GameObject;
}

namespace content {

class GateClearPlace : public engine::Component {
public:
    std::vector<Placement> places;  ///< in the order they are wanted; the first when none keeps clear

    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> gate_;  // found once the level's layout is made
};

}  // namespace content
