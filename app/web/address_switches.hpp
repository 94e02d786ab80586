// The browser page's switches, read from its address (`?level=4&stickMan=1&jumpToQueen=1&killAll=1`): the same
// preset level and mode switches that the desktop's command line sets.
#pragma once

#include <string_view>

#include "content/content.hpp"

namespace app {

// `query` is the address's search part, with or without its leading '?'. Unknown names are ignored; a level that
// is not a whole number from 1 leaves the stored level; a switch is on for "1" or "true".
content::ContentOptions ReadAddressSwitches(std::string_view query);

}  // namespace app
