/*
 * Checks the pixel buffer against its dimensions, encodes the whole picture in memory, and only
 * then opens the file, so a bad size or a failed encoding leaves an existing file at the path
 * untouched.
 */
#include "platform/render/png_writer.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FOPEN_FALLBACK
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// stb's own file writing never looks at whether the bytes landed; the encoded picture is written here instead.
struct Encoded {
    std::vector<unsigned char> bytes;
    // Matches stb's C callback: context is the Encoded passed to the encoder, and data is copied
    // because it belongs to stb.
    static void Append(void* context, void* data, int size) {
        auto& bytes = static_cast<Encoded*>(context)->bytes;
        bytes.insert(bytes.end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    }
};

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sign tests come first, since a negative size cast to size_t turns huge; 2 x 3 pixels
    // need exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("cannot write ", path, ": the picture is ", width, " x ", height, " with ", rgba.size(), " bytes");
        return false;
    }
    Encoded png;
    if (!stbi_write_png_to_func(&Encoded::Append, &png, width, height, 4, rgba.data(), width * 4)) {
        Log::Error("cannot write ", path, ": the picture could not be encoded");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.bytes.data(), 1, png.bytes.size(), file) == png.bytes.size();
    const bool flushed = std::fflush(file) == 0;
    // Saved before fclose, which can overwrite errno.
    const int code = errno;
    // fclose stands first so that short-circuiting can't skip it and leak the handle; its own
    // errno is reported only when writing and flushing succeeded.
    if (std::fclose(file) != 0 || !written || !flushed) {
        Log::Error("cannot write ", path, ": ", std::strerror(written && flushed ? errno : code));
        return false;
    }
    return true;
}

}  // namespace engine
