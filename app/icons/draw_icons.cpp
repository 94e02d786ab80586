// Draws the game's icons at build time from its own shapes: the queen's gold crown-disc on the interface's panel
// colour, with the three minion badges (red triangle, purple circle, green square) below it. The page's icons fill
// their square (a browser masks them); with --rounded the panel is a rounded square on a clear ground, as a desktop
// menu shows icons. Usage: draw_icons [--rounded] OUT_FOLDER SIZE...
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/colours.hpp"

namespace {

using glm::vec2;
using glm::vec3;

// The interface's panel and gold colours, opaque.
constexpr vec3 kBackground{0.12f, 0.14f, 0.22f};
constexpr vec3 kGold{1.0f, 0.83f, 0.25f};

// Shapes in a unit square (0..1, y down); everything sits inside the central 80% so a mask may round the icon.
bool InDisc(vec2 p, vec2 centre, float radius) { return glm::length(p - centre) <= radius; }

bool InSquare(vec2 p, vec2 centre, float half) {
    return std::abs(p.x - centre.x) <= half && std::abs(p.y - centre.y) <= half;
}

bool InTriangle(vec2 p, vec2 centre, float half) {
    const float top = centre.y - half;
    const float t = (p.y - top) / (2 * half);  // 0 at the apex, 1 at the base
    return t >= 0 && t <= 1 && std::abs(p.x - centre.x) <= t * half;
}

vec3 ColourAt(vec2 p) {
    const float badge = 0.085f;
    const float row = 0.68f;
    for (const content::Colour& colour : content::kColours) {
        vec2 centre{0, row};
        bool inside = false;
        switch (colour.shape) {
            case content::ColourShape::Triangle:
                centre.x = 0.29f;
                inside = InTriangle(p, centre, badge);
                break;
            case content::ColourShape::Circle:
                centre.x = 0.5f;
                inside = InDisc(p, centre, badge);
                break;
            case content::ColourShape::Square:
                centre.x = 0.71f;
                inside = InSquare(p, centre, badge * 0.85f);
                break;
            case content::ColourShape::Diamond:
                break;
        }
        if (inside) return colour.rgb;
    }
    // The queen: a gold disc with a crown of three points.
    const vec2 queen{0.5f, 0.40f};
    if (InDisc(p, queen, 0.15f)) return kGold;
    for (float x : {0.40f, 0.5f, 0.60f})
        if (InTriangle(p, {x, 0.225f}, 0.055f)) return kGold;
    return kBackground;
}

// The rounded panel: a square a little inside the picture, its corners rounded off.
bool InRoundedPanel(vec2 p) {
    constexpr float kInset = 0.04f;
    constexpr float kCorner = 0.2f;
    const vec2 inner = glm::clamp(p, vec2{kInset + kCorner}, vec2{1 - kInset - kCorner});
    return glm::length(p - inner) <= kCorner;
}

unsigned char Byte(float value) { return static_cast<unsigned char>(std::lround(glm::clamp(value, 0.0f, 1.0f) * 255)); }

// Four by four samples a pixel keep the edges smooth. Pixels are RGB, or RGBA when rounded (the clear corners
// have an alpha of 0, the edge's pixels the share of their samples inside the panel).
std::vector<unsigned char> Draw(int size, bool rounded) {
    constexpr int kSamples = 4;
    const int channels = rounded ? 4 : 3;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * channels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            vec3 sum{0};
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const vec2 p{(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size};
                    if (rounded && !InRoundedPanel(p)) continue;
                    sum += ColourAt(p);
                    ++inside;
                }
            const vec3 colour = inside > 0 ? sum / float(inside) : vec3{0};
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * size + x) * channels];
            for (int c = 0; c < 3; ++c) pixel[c] = Byte(colour[c]);
            if (rounded) pixel[3] = Byte(float(inside) / (kSamples * kSamples));
        }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    const bool rounded = argc > 1 && std::string(argv[1]) == "--rounded";
    const int first = rounded ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: draw_icons [--rounded] OUT_FOLDER SIZE...\n");
        return 2;
    }
    const int channels = rounded ? 4 : 3;
    for (int i = first + 1; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const std::string path = std::string(argv[first]) + "/icon-" + argv[i] + ".png";
        if (size <= 0 ||
            !stbi_write_png(path.c_str(), size, size, channels, Draw(size, rounded).data(), size * channels)) {
            std::fprintf(stderr, "draw_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
