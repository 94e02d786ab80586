// Keeps a mark drawn on the ground lying flat under an object that tilts, such as a turret's range under a turret
// that aims up at a minion's body: the mark keeps only its parent's heading.
#pragma once

#include "platform/core/component.hpp"

namespace content {

class GroundRing : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace content
