/*
 * Turns the world's active canvases into a flat vertex list, four vertices per quad, for one
 * picture of a given size. Build fits each canvas to that size and walks its tree; AddTree carries
 * the opacity down and calls AddImage and AddText, which both end in AddQuad. A parent's quads
 * come before its children's, and an image before the text on the same object, so later ones lie
 * on top when drawn in list order. Shape, width and fill travel in each vertex.
 */
#include "platform/backend/gl/ui_draw_list.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_assets.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/font/font.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {
namespace {

constexpr float kRingWidth = 0.25f;  // of the ring's outer radius

glm::vec2 Apply(const glm::mat4& m, glm::vec2 point) { return glm::vec2(m * glm::vec4(point, 0, 1)); }

// Where a line sits across its block: 0 at the left, 0.5 in the middle, 1 at the right.
float AlignmentX(TextAlign alignment) {
    switch (alignment) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            return 0;
        case TextAlign::TopRight:
        case TextAlign::Right:
        case TextAlign::BottomRight:
            return 1;
        default:
            return 0.5f;
    }
}

}  // namespace

// assets_ is taken afresh on each call and must be set before the walk, since AddImage and
// KnownSprite read it. With no UiSystem or an empty size the list stays empty.
void UiDrawList::Build(World& world, glm::ivec2 size) {
    vertices_.clear();
    assets_ = &world.Get<RenderAssets>();
    UiSystem* ui = world.Find<UiSystem>();
    if (!ui || size.x <= 0 || size.y <= 0) return;
    const glm::ivec2 screen = world.screenSize();
    for (Canvas* canvas : ui->canvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        canvas->Fit(size);
        AddTree(canvas->transform(), 1.0f);
        // A picture of another size, say 1080 x 1080 while the screen is 1080 x 1920, leaves the
        // canvas fitted to that size; fitting it back restores the screen layout for whatever
        // reads it next.
        if (size != screen) canvas->Fit(screen);
    }
}

void UiDrawList::AddTree(Transform& transform, float alpha) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy() || object.destroyed()) return;
    // Enabled groups multiply: 0.5 on a parent and 0.5 on a child give 0.25 for that child and
    // everything below it. alpha is passed by value, so siblings are unaffected.
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->enabled) alpha *= Clamp01(group->alpha);
    if (alpha <= 0) return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        if (const Image* image = object.GetComponent<Image>(); image && image->enabled) AddImage(*image, *rect, alpha);
        if (const Text* text = object.GetComponent<Text>(); text && text->enabled) AddText(*text, *rect, alpha);
    }
    for (Transform* child : transform.children()) AddTree(*child, alpha);
}

void UiDrawList::AddImage(const Image& image, const RectTransform& rect, float alpha) {
    glm::vec4 color = image.color;
    if (const Button* button = image.GetComponent<Button>(); button && button->enabled) color *= button->tint();
    color.a *= alpha;
    const Rect own = rect.rect();
    if (color.a <= 0 || image.fillAmount() <= 0 || own.size.x <= 0 || own.size.y <= 0) return;

    const glm::mat4 toTarget = rect.transform().localToWorldMatrix();
    // The first two matrix columns are where one local unit along x and y ends up, so their
    // lengths are pixels per unit. Near zero the rectangle has collapsed, and the margin below
    // would divide by that length.
    const float pixelsX = glm::length(glm::vec2(toTarget[0])), pixelsY = glm::length(glm::vec2(toTarget[1]));
    if (pixelsX < 1e-6f || pixelsY < 1e-6f) return;

    const glm::vec2 half = own.size * 0.5f;
    UiQuadKind kind = UiQuadKind::Box;
    float width = 0;
    // An empty name gives a plain box without a warning; an unknown one gives the same box after
    // KnownSprite has logged it. Dereferencing FindSprite's result relies on this check.
    if (!image.sprite.empty() && KnownSprite(image.sprite)) {
        const Sprite& sprite = *assets_->FindSprite(image.sprite);
        const float shorter = std::min(own.size.x, own.size.y);
        switch (sprite.shape) {
            case SpriteShape::Square:
                break;
            case SpriteShape::RoundedRect:
                width = Clamp(sprite.cornerRadius, 0.0f, 0.5f) * shorter;
                break;
            case SpriteShape::Circle:
                kind = UiQuadKind::Ellipse;
                break;
            case SpriteShape::Triangle:
                kind = UiQuadKind::Triangle;
                break;
            case SpriteShape::Ring:
                kind = UiQuadKind::Ring;
                // Half the shorter side is the outer radius: a ring 80 units across gets a band of
                // 0.25 * 40 = 10.
                width = kRingWidth * shorter * 0.5f;
                break;
            case SpriteShape::Cross:
                kind = UiQuadKind::Cross;
                width = Clamp(sprite.cornerRadius, 0.0f, 0.5f) * shorter;
                break;
        }
    }
    // One pixel beyond the rectangle on every side, so the antialiased outline is not cut off.
    const glm::vec2 margin{1.0f / pixelsX, 1.0f / pixelsY};
    const glm::vec2 centre = own.centre();
    const glm::vec4 shape{static_cast<float>(kind), width, static_cast<float>(image.fillMethod), image.fillAmount()};
    // Local coordinates are measured from the centre and include the margin, while half stays the
    // half size without it, so the added pixel lies outside the shape's edge.
    AddQuad(toTarget, own.min - margin, own.max() + margin, own.min - margin - centre, own.max() + margin - centre,
            color, shape, half);
}

void UiDrawList::AddText(const Text& text, const RectTransform& rect, float alpha) {
    const FontAtlas& font = InterfaceFont();
    glm::vec4 color = text.color;
    color.a *= alpha;
    if (color.a <= 0 || text.text.empty() || text.fontSize <= 0 || font.bakedSize <= 0) return;

    const Rect own = rect.rect();
    const TextLayout layout = LayOutText(text, own.size);
    // Layout units per atlas pixel. At a font size of 24 from a bake of 48 it is 0.5, so an
    // outline of 3 units is passed on as 6 atlas pixels.
    const float scale = layout.fontSize / font.bakedSize;
    const float outline = DrawnOutlineWidth(text, layout.fontSize);
    glm::vec4 outlineColor = text.outlineColor;
    outlineColor.a *= alpha;
    // The outline goes under every glyph first, so that it never covers a neighbour's face.
    if (outline > 0 && outlineColor.a > 0) AddGlyphs(text, layout, rect, outlineColor, outline / scale);
    AddGlyphs(text, layout, rect, color, 0);
}

void UiDrawList::AddGlyphs(const Text& text, const TextLayout& layout, const RectTransform& rect, glm::vec4 color,
                           float grow) {
    const FontAtlas& font = InterfaceFont();
    const float scale = layout.fontSize / font.bakedSize;
    const Rect block = TextBlockIn(text, layout, rect.rect());
    const float alignX = AlignmentX(text.alignment);
    const glm::mat4 toTarget = rect.transform().localToWorldMatrix();
    const glm::vec2 atlas{static_cast<float>(font.width), static_cast<float>(font.height)};
    const glm::vec4 shape{static_cast<float>(UiQuadKind::Glyph), grow, 0, 1};

    float baseline = block.max().y - layout.ascent;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        float pen = block.min.x + (block.size.x - layout.widths[i]) * alignX;
        for (const char c : layout.lines[i]) {
            const Glyph& glyph = font.Find(c);
            if (glyph.width > 0 && glyph.height > 0) {
                const glm::vec2 topLeft{pen + glyph.xOffset * scale, baseline - glyph.yOffset * scale};
                const glm::vec2 min{topLeft.x, topLeft.y - glyph.height * scale};
                const glm::vec2 max{topLeft.x + glyph.width * scale, topLeft.y};
                const glm::vec2 uvTopLeft = glm::vec2(glyph.x, glyph.y) / atlas;
                const glm::vec2 uvBottomRight = glm::vec2(glyph.x + glyph.width, glyph.y + glyph.height) / atlas;
                // Atlas rows count downwards while y points up here, so the lower corner takes the
                // larger v.
                AddQuad(toTarget, min, max, {uvTopLeft.x, uvBottomRight.y}, {uvBottomRight.x, uvTopLeft.y}, color,
                        shape, glm::vec2(0));
            }
            pen += glyph.advance * scale;
        }
        baseline -= layout.lineHeight;
    }
}

void UiDrawList::AddQuad(const glm::mat4& toTarget, glm::vec2 min, glm::vec2 max, glm::vec2 localMin,
                         glm::vec2 localMax, glm::vec4 color, glm::vec4 shape, glm::vec2 halfSize) {
    const glm::vec2 corners[] = {min, {max.x, min.y}, {min.x, max.y}, max};
    const glm::vec2 locals[] = {localMin, {localMax.x, localMin.y}, {localMin.x, localMax.y}, localMax};
    for (int i = 0; i < 4; ++i) vertices_.push_back({Apply(toTarget, corners[i]), locals[i], color, shape, halfSize});
}

bool UiDrawList::KnownSprite(std::string_view name) {
    if (assets_->HasSprite(name)) return true;
    // emplace reports true only for a name not seen before, and Build does not clear the set, so
    // an unknown name is logged once however often images ask for it.
    if (unknownSprites_.emplace(name).second)
        Log::Warn("interface: no sprite is registered as \"", name, "\"; images naming it draw as plain rectangles");
    return false;
}

}  // namespace engine
