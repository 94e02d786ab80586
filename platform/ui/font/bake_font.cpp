// Build tool: bakes the printable ASCII glyphs of a TrueType font into a signed-distance atlas and
// writes it as C++ source, the pixels deflated (a quarter of their size in the program).
// Usage: bake_font FONT.ttf OUT.cpp
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr float kBakedSize = 48;
constexpr int kPadding = 6;
constexpr int kAtlasWidth = 512;
constexpr unsigned char kEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;

struct Baked {
    int x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0;
    float advance = 0;
    std::vector<unsigned char> pixels;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_font FONT.ttf OUT.cpp\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        std::fprintf(stderr, "bake_font: %s is not a readable TrueType font\n", argv[1]);
        return 1;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, kBakedSize);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);

    // Shelf packing, one row after another.
    std::vector<Baked> glyphs;
    int penX = 1, penY = 1, rowHeight = 0;
    for (int c = ' '; c <= '~'; ++c) {
        Baked g;
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        g.advance = static_cast<float>(advance) * scale;
        unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, c, kPadding, kEdge, kDistanceScale, &g.width,
                                                   &g.height, &g.xOffset, &g.yOffset);
        if (sdf) {
            g.pixels.assign(sdf, sdf + g.width * g.height);
            stbtt_FreeSDF(sdf, nullptr);
        }
        if (penX + g.width + 1 > kAtlasWidth) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + 1;
        if (g.height > rowHeight) rowHeight = g.height;
        glyphs.push_back(std::move(g));
    }
    int height = 1;
    while (height < penY + rowHeight + 1) height *= 2;
    std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasWidth * height), 0);
    for (const Baked& g : glyphs)
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                atlas[static_cast<std::size_t>((g.y + row) * kAtlasWidth + g.x + col)] =
                    g.pixels[static_cast<std::size_t>(row * g.width + col)];

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "bake_font: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// Made by bake_font from %s; do not edit.\n#include \"platform/ui/font/font.hpp\"\n"
                 "#include \"platform/ui/font/inflate_atlas.hpp\"\n\n", argv[1]);
    int deflatedSize = 0;
    unsigned char* deflated = stbi_zlib_compress(atlas.data(), static_cast<int>(atlas.size()), &deflatedSize, 9);
    if (!deflated) {
        std::fprintf(stderr, "bake_font: cannot deflate the atlas\n");
        return 1;
    }
    std::fprintf(out, "namespace engine {\nnamespace {\n\nconst std::uint8_t kDeflated[] = {");
    for (int i = 0; i < deflatedSize; ++i) std::fprintf(out, "%s%u,", i % 32 ? "" : "\n", deflated[i]);
    STBIW_FREE(deflated);
    std::fprintf(out, "\n};\n\nFontAtlas Make() {\n    FontAtlas f;\n");
    std::fprintf(out, "    f.width = %d;\n    f.height = %d;\n    f.bakedSize = %.1ff;\n", kAtlasWidth, height, kBakedSize);
    std::fprintf(out, "    f.ascent = %.6ff;\n    f.descent = %.6ff;\n    f.lineGap = %.6ff;\n    f.padding = %d;\n",
                 static_cast<double>(ascent * scale), static_cast<double>(descent * scale),
                 static_cast<double>(lineGap * scale), kPadding);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Baked& g = glyphs[i];
        std::fprintf(out, "    f.glyphs[%zu] = {%d, %d, %d, %d, %d, %d, %.6ff};\n", i, g.x, g.y, g.width, g.height,
                     g.xOffset, g.yOffset, static_cast<double>(g.advance));
    }
    std::fprintf(out, "    static const std::vector<std::uint8_t> pixels =\n"
                      "        InflateAtlas(kDeflated, sizeof kDeflated, static_cast<std::size_t>(f.width * f.height));\n");
    std::fprintf(out, "    f.pixels = pixels.data();\n    return f;\n}\n\n}  // namespace\n\n");
    std::fprintf(out, "const FontAtlas& InterfaceFont() {\n    static const FontAtlas font = Make();\n    return font;\n}\n\n");
    std::fprintf(out, "}  // namespace engine\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
