// The level-1 hint's ring and arrow on the ground go with the hand that points at them: once that hand has shown and
// the player's next tap on a build spot has put it away, the ring no longer stands under the turret built there, where
// it looked like a selection.
#pragma once

#include <cstddef>

#include "platform/core/component.hpp"

namespace content {

class GroundHint : public engine::Component {
public:
    static constexpr std::size_t kHand = 2;  ///< the level's hand that points at the hint

    void LateUpdate() override;

private:
    bool handShown_ = false;
};

}  // namespace content
