// The baked atlas is kept deflated in the program; this gives its pixels back once, at the first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The size pixels inflated from a zlib stream; all zero (no text shows) if the stream does not hold that many.
std::vector<std::uint8_t> InflateAtlas(const std::uint8_t* deflated, std::size_t deflatedSize, std::size_t size);

}  // namespace engine
