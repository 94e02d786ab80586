#include "platform/ui/text_layout.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/font/font.hpp"
#include "platform/ui/text.hpp"

namespace engine {
namespace {

// A text never shrinks below this share of its own size, so that it stays a text.
constexpr float kSmallestShare = 0.3f;
constexpr int kShrinkSteps = 12;

// Where a text block sits in its rectangle: 0 left or bottom, 0.5 the middle, 1 right or top.
glm::vec2 AlignmentFraction(TextAlign alignment) {
    static constexpr glm::vec2 kFractions[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                               {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    return kFractions[static_cast<int>(alignment)];
}

// The text's own lines as characters of the font; a character it does not hold becomes one '?'.
std::vector<std::string> OwnLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            lines.emplace_back();
        else if ((byte & 0xC0) != 0x80)
            lines.back() += byte < 0x80 ? c : '?';
    }
    return lines;
}

float Width(const FontAtlas& font, std::string_view line, float scale) {
    float width = 0;
    for (const char c : line) width += font.Find(c).advance;
    return width * scale;
}

// Breaks a line at spaces, word by word, so that each part keeps within width; a word wider than that stands alone.
void Wrap(const FontAtlas& font, const std::string& line, float scale, float width, std::vector<std::string>& out) {
    std::string current;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(start, end - start);
        const std::string joined = current.empty() ? word : current + ' ' + word;
        if (!current.empty() && Width(font, joined, scale) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = joined;
        }
        start = end + 1;
    }
    out.push_back(current);
}

TextLayout LayOutAt(const Text& text, const FontAtlas& font, float fontSize, float width) {
    TextLayout layout;
    layout.fontSize = fontSize;
    const float scale = fontSize / font.bakedSize;
    for (const std::string& line : OwnLines(text.text)) {
        if (text.wrap)
            Wrap(font, line, scale, width, layout.lines);
        else
            layout.lines.push_back(line);
    }
    for (const std::string& line : layout.lines) {
        layout.widths.push_back(Width(font, line, scale));
        layout.size.x = std::max(layout.size.x, layout.widths.back());
    }
    layout.lineHeight = (font.ascent - font.descent + font.lineGap) * scale;
    layout.ascent = font.ascent * scale;
    layout.size.y =
        (font.ascent - font.descent) * scale + layout.lineHeight * static_cast<float>(layout.lines.size() - 1);
    return layout;
}

bool Fits(const TextLayout& layout, glm::vec2 box) { return layout.size.x <= box.x && layout.size.y <= box.y; }

}  // namespace

TextLayout LayOutText(const Text& text, glm::vec2 box) {
    const FontAtlas& font = InterfaceFont();
    if (font.bakedSize <= 0 || text.fontSize <= 0) return {};
    // The outline is drawn inside the rectangle too.
    const glm::vec2 inside = glm::max(box - 2.0f * DrawnOutlineWidth(text, text.fontSize), glm::vec2(0));
    TextLayout layout = LayOutAt(text, font, text.fontSize, inside.x);
    if (!text.shrinkToFit || Fits(layout, inside)) return layout;
    // The largest size that fits, between the smallest allowed and the text's own.
    float low = text.fontSize * kSmallestShare, high = text.fontSize;
    TextLayout best = LayOutAt(text, font, low, inside.x);
    for (int step = 0; step < kShrinkSteps; ++step) {
        const float middle = (low + high) * 0.5f;
        TextLayout tried = LayOutAt(text, font, middle, inside.x);
        if (Fits(tried, inside)) {
            low = middle;
            best = std::move(tried);
        } else {
            high = middle;
        }
    }
    return best;
}

float DrawnOutlineWidth(const Text& text, float fontSize) {
    const FontAtlas& font = InterfaceFont();
    if (text.outlineColor.a <= 0 || text.outlineWidth <= 0 || font.bakedSize <= 0) return 0;
    // The distance field reaches padding atlas pixels beyond a glyph's edge; a pixel of it is kept for the fringe.
    const float reach = static_cast<float>(std::max(font.padding - 1, 0)) * fontSize / font.bakedSize;
    return std::min(text.outlineWidth, reach);
}

Rect TextBlockIn(const Text& text, const TextLayout& layout, const Rect& own) {
    const float outline = DrawnOutlineWidth(text, layout.fontSize);
    const glm::vec2 fraction = AlignmentFraction(text.alignment);
    return {own.min + outline + (own.size - 2 * outline - layout.size) * fraction, layout.size};
}

Rect TextScreenRect(const Text& text) {
    const RectTransform* rect = text.GetComponent<RectTransform>();
    if (!rect || text.text.empty()) return {};
    const Rect own = rect->rect();
    const TextLayout layout = LayOutText(text, own.size);
    const float outline = DrawnOutlineWidth(text, layout.fontSize);
    const Rect block = TextBlockIn(text, layout, own);
    return rect->ScreenRectOf({block.min - outline, block.size + 2 * outline});
}

}  // namespace engine
