#include "platform/ui/font/inflate_atlas.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

// Only stb's zlib reader is used: static, so unused decoders stay out of the program and no other copy clashes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

namespace engine {

std::vector<std::uint8_t> InflateAtlas(const std::uint8_t* deflated, std::size_t deflatedSize, std::size_t size) {
    std::vector<std::uint8_t> pixels(size, 0);
    const int written = stbi_zlib_decode_buffer(reinterpret_cast<char*>(pixels.data()), static_cast<int>(size),
                                                reinterpret_cast<const char*>(deflated), static_cast<int>(deflatedSize));
    if (written != static_cast<int>(size)) {
        Log::Error("font atlas: the baked pixels do not inflate to ", size, " bytes");
        std::fill(pixels.begin(), pixels.end(), 0);
    }
    return pixels;
}

}  // namespace engine
