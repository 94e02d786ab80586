// Every allocation through operator new in the bench program is counted, so a benchmark can say how many its
// frames make.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t Allocations();

}  // namespace bench
