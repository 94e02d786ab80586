// `hueward shot`: a level played headless to a moment of game time, and the main camera's picture of it saved
// as a PNG file at a device's size.
#pragma once

#include <ostream>

#include "app/command_options.hpp"

namespace app {

// Returns the exit status: 0 when the picture was written; 2 for an unusable option or input file (nothing is
// played); 1 when there is no display to draw with, no main camera, or the file cannot be written.
int RunShot(const ShotOptions& options, std::ostream& out, std::ostream& err);

// The picture's size in pixels: the device's, else the options' own for custom.
glm::ivec2 ShotSize(const ShotOptions& options);

}  // namespace app
