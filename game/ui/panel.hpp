// Base of the interface panels: a panel shows and hides itself and everything under it through the
// group alpha on its own object.
#pragma once

#include "platform/core/component.hpp"

namespace engine {
class CanvasGroup;
}

class Panel : public engine::Component {
public:
    // The group alpha on the panel's object, looked up at each use; nullptr when the scene gave none.
    engine::CanvasGroup* group() const;

    // At once: alpha 1 and active, or alpha 0 and inactive.
    void Active(bool isActive);
    // Shows at once and fades in, taking taps from the start; or fades out, letting taps through to what lies below
    // from the start, and then hides.
    void ActiveSmooth(bool isActive, float duration);

protected:
    Panel() = default;
};
