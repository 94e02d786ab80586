#include "content/ui_parts.hpp"

#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_assets.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {

Placement Placement::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = anchor;
    p.position = position;
    p.size = size;
    return p;
}

Placement Placement::Stretch() {
    Placement p;
    p.anchorMin = glm::vec2(0);
    p.anchorMax = glm::vec2(1);
    p.size = glm::vec2(0);
    return p;
}

void RegisterSprites() {
    engine::RenderAssets& assets = engine::RenderAssets::Global();
    const std::pair<const char*, engine::Sprite> sprites[] = {
        {kRoundedSprite, {kRoundedSprite, engine::SpriteShape::RoundedRect, 0.3f}},
        {kCircleSprite, {kCircleSprite, engine::SpriteShape::Circle, 0}},
        {kTriangleSprite, {kTriangleSprite, engine::SpriteShape::Triangle, 0}},
    };
    for (const auto& [name, sprite] : sprites)
        if (!assets.HasSprite(name)) assets.RegisterSprite(name, std::make_shared<const engine::Sprite>(sprite));
}

engine::RectTransform& AddElement(engine::GameObject& parent, std::string name, const Placement& placement) {
    engine::GameObject& object = parent.world().CreateObject(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPivot(placement.pivot);
    rect.SetSizeDelta(placement.size);
    rect.SetAnchoredPosition(placement.position);
    return rect;
}

engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       const Placement& placement, glm::vec4 colour) {
    auto& label = AddElement(parent, std::move(name), placement).gameObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    return label;
}

engine::Image& AddPicture(engine::GameObject& parent, std::string name, std::string sprite, glm::vec4 colour,
                          const Placement& placement) {
    auto& image = AddElement(parent, std::move(name), placement).gameObject().AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string label, const Placement& placement,
                          glm::vec4 colour, std::function<void()> onClick) {
    engine::GameObject& object = AddElement(parent, std::move(name), placement).gameObject();
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = kRoundedSprite;
    image.color = colour;
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    AddLabel(object, "Label", std::move(label), placement.size.y * 0.45f, Placement::Stretch());
    return button;
}

}  // namespace content
