/*
 * Has stb_image, whose body is compiled here, decode a PNG to four channels whatever the file
 * holds, then copies the pixels out and frees the decoder's buffer.
 */
#include "tests/render/png_file.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace app::test {

engine::RenderTexture ReadPng(const std::filesystem::path& file) {
    engine::RenderTexture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) return {};
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace app::test
