// What the interface draws this frame, as one stream of quads: every active canvas of a world walked in
// drawing order (canvases in the order they woke, later siblings over earlier ones, children over their
// parents), images as analytic shapes and texts as glyphs of the interface font, placed in target pixels.
// Plain data, no GL.
#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Image;
class RectTransform;
class RenderAssets;
class Text;
struct TextLayout;
class Transform;
class World;

// What the fragment stage makes of a quad; the numbers are the shader's.
enum class UiQuadKind { Glyph, Box, Ellipse, Triangle, Ring, Cross };

// One corner of a quad, laid out as the vertex stage reads it.
struct UiVertex {
    glm::vec2 position{0};  ///< target pixels, origin bottom-left
    glm::vec2 local{0};     ///< shapes: own units from the rectangle's centre; glyphs: atlas coordinates 0-1
    glm::vec4 color{1};     ///< display colour; alpha includes the groups' alpha
    glm::vec4 shape{0};     ///< kind, corner radius, ring or bar width (own units; a glyph's growth in atlas pixels),
                            ///< fill method, fill amount
    glm::vec2 halfSize{0};  ///< own units
};

class UiDrawList {
public:
    // The interface laid out for a picture of size pixels. A canvas fitted to another size (the screen,
    // when the picture is an off-screen one) is fitted to this size while it is read, then fitted back.
    void Build(World& world, glm::ivec2 size);

    // Four corners a quad: bottom-left, bottom-right, top-left, top-right of the element's own rectangle.
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    void AddTree(Transform& transform, float alpha);
    void AddImage(const Image& image, const RectTransform& rect, float alpha);
    void AddText(const Text& text, const RectTransform& rect, float alpha);
    // One quad a visible character of the laid-out text; grow widens each glyph by that many atlas pixels (the
    // outline).
    void AddGlyphs(const Text& text, const TextLayout& layout, const RectTransform& rect, glm::vec4 color, float grow);
    void AddQuad(const glm::mat4& toTarget, glm::vec2 min, glm::vec2 max, glm::vec2 localMin, glm::vec2 localMax,
                 glm::vec4 color, glm::vec4 shape, glm::vec2 halfSize);
    bool KnownSprite(std::string_view name);

    const RenderAssets* assets_ = nullptr;  // the sprites of the world being built
    std::vector<UiVertex> vertices_;
    std::set<std::string, std::less<>> unknownSprites_;  // named once in the log, then drawn as rectangles
};

}  // namespace engine
