// One variant of the end panel (won or lost): its root, its title and its continue button.
#pragma once

#include "platform/core/object.hpp"

namespace engine {
class RectTransform;
}

struct EndPanelContainer {
    engine::Ref<engine::RectTransform> self;            // set active when the variant is shown
    engine::Ref<engine::RectTransform> title;           // drops into place
    engine::Ref<engine::RectTransform> continueButton;  // grows into place
};
