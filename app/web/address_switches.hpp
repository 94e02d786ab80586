// The browser page's switches, read from its address (`?level=4&stickMan=1&jumpToQueen=1&killAll=1`): the same
// preset level and mode switches that the desktop's command line sets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.hpp"

namespace app {

// The longest search part read; a longer one is refused whole.
inline constexpr std::size_t kMaxAddressQuery = 4096;
// The levels the address may name, as on the command line.
inline constexpr int kMaxAddressLevel = 1000000;

struct AddressSwitches {
    content::ContentOptions options;
    std::vector<std::string> refused;  ///< a sentence for each switch not taken, for the page to show
};

// `query` is the address's search part, with or without its leading '?'. Unknown names are ignored; a level that
// is not a whole number from 1 to kMaxAddressLevel is refused and leaves the stored level; a switch is on for "1"
// or "true"; the last of a repeated name counts.
AddressSwitches ReadAddressSwitches(std::string_view query);

}  // namespace app
