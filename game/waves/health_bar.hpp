// The boss's health bar: its fill shows the health left and glides to each new value; the bar faces the camera rig.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Image;
}

class HealthBar : public engine::Component {
public:
    engine::Ref<engine::Image> fill;  ///< fill amount 0-1: the health left

    void Start() override;
    void Update() override;

    // Shows a new health fraction (0-1) over 0.3 s; a glide still under way jumps to its end first.
    void SetSlider(float _value);
};
