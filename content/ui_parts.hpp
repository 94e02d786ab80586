// Builders of interface elements for the scene: rectangles, labels, pictures and buttons under a parent.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace content {

// Where an element sits in its parent's rectangle. The defaults centre a 100 x 100 element.
struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 position{0.0f};  ///< anchored position, canvas units
    glm::vec2 size{100.0f};    ///< size delta, canvas units
    glm::vec2 pivot{0.5f};

    // Anchored at one point of the parent (0-1 on each axis).
    static Placement At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Filling the parent.
    static Placement Stretch();
};

// The interface's sprite names (registered by RegisterSprites).
inline constexpr const char* kRoundedSprite = "ui/Rounded";
inline constexpr const char* kCircleSprite = "ui/Circle";
inline constexpr const char* kTriangleSprite = "ui/Triangle";
void RegisterSprites();

engine::RectTransform& AddElement(engine::GameObject& parent, std::string name, const Placement& placement);
engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       const Placement& placement, glm::vec4 colour = glm::vec4(1));
// Pictures are shown only: taps pass through them to what lies below.
engine::Image& AddPicture(engine::GameObject& parent, std::string name, std::string sprite, glm::vec4 colour,
                          const Placement& placement);
// A rounded button with a label, calling onClick when pressed.
engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string label, const Placement& placement,
                          glm::vec4 colour, std::function<void()> onClick);

}  // namespace content
