/*
 * Builds interface elements as child objects with a rectangle and a picture, text or button on
 * them. The Add helpers all end in AddElement, which creates the object in its parent's world and
 * hands the Placement to Place; the richer ones, such as the coin and the labelled button, nest
 * more pictures made the same way. Pictures are given their sprite by name, and RegisterSprites
 * enters those names in the world's RenderAssets. Sizes are worked out once, from the Placement
 * passed in, so a composite resized later keeps its inner parts as they were built.
 */
#include "content/ui_parts.hpp"

#include <memory>

#include "content/sound_cues.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_assets.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {

// Both anchors fall on one point, so the size is absolute and doesn't follow the parent's. The
// pivot keeps its default; a caller that hangs an element from an edge sets it on the result.
Placement Placement::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = anchor;
    p.position = position;
    p.size = size;
    return p;
}

// With the anchors on opposite corners, size counts as a difference from the parent's, and zero
// fills it exactly. AddCoin and AddButton compute their parts from placement.size, so they need a
// fixed size instead of this.
Placement Placement::Stretch() {
    Placement p;
    p.anchorMin = glm::vec2(0);
    p.anchorMax = glm::vec2(1);
    p.size = glm::vec2(0);
    return p;
}

void RegisterSprites(engine::World& world) {
    engine::RenderAssets& assets = world.Get<engine::RenderAssets>();
    const std::pair<const char*, engine::Sprite> sprites[] = {
        {kRoundedSprite, {kRoundedSprite, engine::SpriteShape::RoundedRect, 0.3f}},
        {kCircleSprite, {kCircleSprite, engine::SpriteShape::Circle, 0}},
        {kTriangleSprite, {kTriangleSprite, engine::SpriteShape::Triangle, 0}},
        {kRingSprite, {kRingSprite, engine::SpriteShape::Ring, 0}},
        {kSquareSprite, {kSquareSprite, engine::SpriteShape::Square, 0}},
        {kCrossSprite, {kCrossSprite, engine::SpriteShape::Cross, 0.2f}},
        {kSoundOnSprite, {kSoundOnSprite, engine::SpriteShape::Circle, 0}},
        {kSoundOffSprite, {kSoundOffSprite, engine::SpriteShape::Ring, 0}},
        {kVibrationOnSprite, {kVibrationOnSprite, engine::SpriteShape::Circle, 0}},
        {kVibrationOffSprite, {kVibrationOffSprite, engine::SpriteShape::Ring, 0}},
    };
    // A name already registered keeps its sprite, so a repeated call changes nothing and an
    // earlier registration wins.
    for (const auto& [name, sprite] : sprites)
        if (!assets.HasSprite(name)) assets.RegisterSprite(name, std::make_shared<const engine::Sprite>(sprite));
}

engine::RectTransform& AddElement(engine::GameObject& parent, std::string name, const Placement& placement) {
    engine::GameObject& object = parent.world().CreateObject(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    Place(rect, placement);
    return rect;
}

// Writes every field of the placement, so it can also move an element that is already laid out,
// leaving nothing of its former place.
void Place(engine::RectTransform& rect, const Placement& placement) {
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPivot(placement.pivot);
    rect.SetSizeDelta(placement.size);
    rect.SetAnchoredPosition(placement.position);
}

engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       const Placement& placement, glm::vec4 colour) {
    auto& label = AddElement(parent, std::move(name), placement).gameObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    // The font size asked for is thus an upper limit: long text gets smaller to stay in its
    // rectangle.
    label.shrinkToFit = true;
    return label;
}

// The width is taken from the font size at the time of the call, so set the size first; changing
// it afterwards leaves the outline as it was.
engine::Text& Outlined(engine::Text& label) {
    label.outlineColor = kTextOutline;
    label.outlineWidth = kTextOutlineShare * label.fontSize;
    return label;
}

engine::Image& AddPicture(engine::GameObject& parent, std::string name, std::string sprite, glm::vec4 colour,
                          const Placement& placement) {
    auto& image = AddElement(parent, std::move(name), placement).gameObject().AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = colour;
    // Decoration must not catch taps, or the face and shine lying on a button would take them from
    // it.
    image.raycastTarget = false;
    return image;
}

// On a coin 100 units wide the face is 78, leaving a rim of 11 all round, and a shine of 22 sits
// 16 left of and 16 above the centre.
engine::Image& AddCoin(engine::GameObject& parent, const Placement& placement) {
    constexpr glm::vec4 kRimGold{0.78f, 0.52f, 0.08f, 1};
    engine::Image& coin = AddPicture(parent, "Coin", kCircleSprite, kRimGold, placement);
    const glm::vec2 size = placement.size;
    AddPicture(coin.gameObject(), "Face", kCircleSprite, kGold, Placement::At({0.5f, 0.5f}, {0, 0}, size * 0.78f));
    AddPicture(coin.gameObject(), "Shine", kCircleSprite, {1, 1, 1, 0.75f},
               Placement::At({0.5f, 0.5f}, size * glm::vec2(-0.16f, 0.16f), size * 0.22f));
    return coin;
}

engine::Image& AddPlate(engine::GameObject& parent, std::string name, const Placement& placement) {
    return AddPicture(parent, std::move(name), kRoundedSprite, kPanel, placement);
}

namespace {

constexpr float kLabelMargin = 16;  ///< canvas units between a button's label and the sides of its face

engine::Button& AddShapedButton(engine::GameObject& parent, std::string name, const char* sprite,
                                const Placement& placement, glm::vec4 colour, std::function<void()> onClick,
                                TapSound tap = TapSound::Played) {
    engine::GameObject& object = AddElement(parent, std::move(name), placement).gameObject();
    // Made here and not by AddPicture, which would turn off raycastTarget and leave the button
    // with nothing to tap.
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    if (tap == TapSound::Played) button.onClick.AddListener([] { PlayCue("tap"); });
    return button;
}

}  // namespace

engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string label, const Placement& placement,
                          glm::vec4 colour, std::function<void()> onClick) {
    // The button's own picture is its light rim, which stands off the ground; the face lies inside it.
    engine::Button& button =
        AddShapedButton(parent, std::move(name), kRoundedSprite, placement, kRim, std::move(onClick));
    engine::GameObject& face =
        AddPicture(button.gameObject(), "Face", kRoundedSprite, colour,
                   Placement::At({0.5f, 0.5f}, {0, 0}, placement.size - glm::vec2(2 * kRimWidth)))
            .gameObject();
    const glm::vec2 inside = placement.size - glm::vec2(2 * kRimWidth);
    // Hung by its top edge: on a face 100 units high it covers from 6 to 36 below the top.
    Placement shine = Placement::At({0.5f, 1.0f}, {0, -inside.y * 0.06f}, inside * glm::vec2(0.9f, 0.3f));
    shine.pivot = {0.5f, 1.0f};
    AddPicture(face, "Shine", kRoundedSprite, {1, 1, 1, 0.14f}, shine);
    Placement foot = Placement::At({0.5f, 0.0f}, {0, 0}, inside * glm::vec2(0.94f, 0.1f));
    foot.pivot = {0.5f, 0.0f};
    AddPicture(face, "Foot", kRoundedSprite, {0, 0, 0, 0.35f}, foot);
    // The label keeps a margin inside the face when it shrinks to fit.
    AddLabel(button.gameObject(), "Label", std::move(label), placement.size.y * 0.45f,
             Placement::At({0.5f, 0.5f}, {0, 0}, inside - glm::vec2(2 * kLabelMargin, 0)));
    return button;
}

// Here the colour goes on the button's own picture, whereas AddButton's own picture is the rim and
// its colour is on the child face.
engine::Button& AddRoundButton(engine::GameObject& parent, std::string name, const Placement& placement,
                               glm::vec4 colour, std::function<void()> onClick, TapSound tap) {
    return AddShapedButton(parent, std::move(name), kCircleSprite, placement, colour, std::move(onClick), tap);
}

}  // namespace content
