/*
 * Checks the pixel buffer's size, then hands it to stb_image_write, whose implementation is
 * compiled here.
 */
#include "platform/render/png_writer.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FOPEN_FALLBACK
#include <stb/stb_image_write.h>

#include "platform/core/log.hpp"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Widening before multiplying keeps large sizes from overflowing int. A 2 x 2 picture needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("cannot write ", path, ": the picture is ", width, " x ", height, " with ", rgba.size(), " bytes");
        return false;
    }
    // The last argument is the row stride: rows are packed without padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("cannot write ", path);
        return false;
    }
    return true;
}

}  // namespace engine
