// Carries a level's spline path on a scene object (the layout's road), so walkers can find it by tag.
#pragma once

#include "platform/core/component.hpp"
#include "platform/path/spline_path.hpp"

namespace engine {

class SplinePathComponent : public Component {
public:
    SplinePath path;
};

}  // namespace engine
