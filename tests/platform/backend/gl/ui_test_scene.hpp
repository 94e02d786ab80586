// Interface elements for the interface renderer's tests, built as content builds them: a canvas, rect
// transforms anchored at the centre, images with the shape sprites registered under test names.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_assets.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace engine::test {

inline constexpr const char* kTestRounded = "test/Rounded";
inline constexpr const char* kTestCircle = "test/Circle";
inline constexpr const char* kTestTriangle = "test/Triangle";
inline constexpr const char* kTestRing = "test/Ring";
inline constexpr const char* kTestCross = "test/Cross";

inline void RegisterTestSprites(World& world) {
    RenderAssets& assets = world.Get<RenderAssets>();
    const Sprite sprites[] = {{kTestRounded, SpriteShape::RoundedRect, 0.3f},
                              {kTestCircle, SpriteShape::Circle, 0},
                              {kTestTriangle, SpriteShape::Triangle, 0},
                              {kTestRing, SpriteShape::Ring, 0},
                              {kTestCross, SpriteShape::Cross, 0.2f}};
    for (const Sprite& sprite : sprites)
        if (!assets.HasSprite(sprite.name)) assets.RegisterSprite(sprite.name, std::make_shared<const Sprite>(sprite));
}

// A canvas on a root object; it fits the world's screen as it wakes.
inline Canvas& AddCanvas(World& world) { return world.CreateObject("Canvas").AddComponent<Canvas>(); }

// An element of size canvas units whose centre sits at position canvas units from its parent's centre.
inline RectTransform& AddElement(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    GameObject& object = parent.gameObject().world().CreateObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

inline Image& AddImage(Transform& parent, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                       const std::string& sprite = {}) {
    Image& image = AddElement(parent, "Image", position, size).gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

inline Text& AddText(Transform& parent, glm::vec2 position, glm::vec2 size, const std::string& content, float fontSize,
                     glm::vec4 color = glm::vec4(1)) {
    Text& text = AddElement(parent, "Text", position, size).gameObject().AddComponent<Text>();
    text.text = content;
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

}  // namespace engine::test
