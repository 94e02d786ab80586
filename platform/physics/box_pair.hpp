// Two boxes found overlapping, by index.
#pragma once

#include <cstdint>

namespace engine {

struct BoxPair {
    std::uint32_t first = 0;  ///< the lower index
    std::uint32_t second = 0;
    bool operator==(const BoxPair&) const = default;
};

}  // namespace engine
