// An endless pulse on a label: it fades back and forth, or swells about its centre.
#pragma once

#include "platform/core/component.hpp"

class BlinkText : public engine::Component {
public:
    bool fadeOut = false;                   ///< fade the text rather than scale it
    static constexpr float kGrowth = 1.2f;  ///< the scale a swelling pulse reaches

    void Start() override;
};
