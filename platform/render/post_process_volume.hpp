// Post-process values that the renderer reads: depth of field and vignette, each parameter with its bounds.
#pragma once

#include <optional>

#include "platform/core/component.hpp"

namespace engine {

// A float that keeps itself within its bounds whenever it is set.
class BoundedFloat {
public:
    BoundedFloat(float value, float min, float max) : min_(min), max_(max) { Set(value); }
    void Set(float value) { value_ = value < min_ ? min_ : (value > max_ ? max_ : value); }
    float value() const { return value_; }
    float min() const { return min_; }
    float max() const { return max_; }

private:
    float value_ = 0;
    float min_, max_;
};

struct DepthOfField {
    BoundedFloat focusDistance{10, 0.1f, 1e6f};  ///< scene units
};

struct Vignette {
    BoundedFloat intensity{0, 0, 1};
};

class PostProcessVolume : public Component {
public:
    // A profile holds the effects it was made with; a missing effect is not drawn and cannot be set.
    std::optional<DepthOfField> depthOfField;
    std::optional<Vignette> vignette;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
