/*
 * Sets the fill amount of an image; NaN is turned away before the clamp, so it cannot reach
 * fillAmount_.
 */
#include "platform/ui/image.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Warn("image on \"", gameObject().name, "\": fill amount is not a number; it stays at ", fillAmount_);
        return;
    }
    fillAmount_ = Clamp01(amount);
}

}  // namespace engine
