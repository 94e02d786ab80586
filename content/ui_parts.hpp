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
class World;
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

// Points of a parent's rectangle that elements are anchored at (0-1 on each axis).
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopMiddle{0.5f, 1};
inline constexpr glm::vec2 kBottomMiddle{0.5f, 0};
inline constexpr glm::vec2 kTopLeft{0, 1};
inline constexpr glm::vec2 kLeftMiddle{0, 0.5f};
inline constexpr glm::vec2 kRightMiddle{1, 0.5f};

// The interface's reference size and colours.
inline constexpr glm::vec2 kReference{1080, 1920};
// Button faces are dark enough for white labels at better than 4.5 : 1 and to stand off the light ground.
inline constexpr glm::vec4 kGo{0.06f, 0.36f, 0.17f, 1};
inline constexpr glm::vec4 kRim{0.97f, 0.94f, 0.86f, 1};  ///< round a labelled button's face
inline constexpr float kRimWidth = 8;                     ///< canvas units
inline constexpr glm::vec4 kPanel{0.12f, 0.14f, 0.22f, 0.85f};
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kGold{1.0f, 0.83f, 0.25f, 1};
// Round a text laid straight on the scene or on a light face, so that it stands off whatever lies behind it.
inline constexpr glm::vec4 kTextOutline{0.07f, 0.06f, 0.14f, 1};
inline constexpr float kTextOutlineShare = 0.09f;  ///< of the font size

// The interface's sprite names (registered by RegisterSprites).
inline constexpr const char* kRoundedSprite = "ui/Rounded";
inline constexpr const char* kCircleSprite = "ui/Circle";
inline constexpr const char* kTriangleSprite = "ui/Triangle";
inline constexpr const char* kRingSprite = "ui/Ring";
inline constexpr const char* kSquareSprite = "ui/Square";
inline constexpr const char* kCrossSprite = "ui/Cross";
// The settings toggles' pictures: a full disc while the setting is on, a ring while it is off.
inline constexpr const char* kSoundOnSprite = "ui/sound-on";
inline constexpr const char* kSoundOffSprite = "ui/sound-off";
inline constexpr const char* kVibrationOnSprite = "ui/vibration-on";
inline constexpr const char* kVibrationOffSprite = "ui/vibration-off";
// Into the world's render assets.
void RegisterSprites(engine::World& world);

engine::RectTransform& AddElement(engine::GameObject& parent, std::string name, const Placement& placement);
// Moves an element to a placement.
void Place(engine::RectTransform& rect, const Placement& placement);
// A label shrinks to fit its rectangle, so that no text runs out of the place the layout gives it.
engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       const Placement& placement, glm::vec4 colour = glm::vec4(1));
// Gives a label the dark outline.
engine::Text& Outlined(engine::Text& label);
// Pictures are shown only: taps pass through them to what lies below.
engine::Image& AddPicture(engine::GameObject& parent, std::string name, std::string sprite, glm::vec4 colour,
                          const Placement& placement);
// A gold coin: a darker rim, its face and a shine at its upper left.
engine::Image& AddCoin(engine::GameObject& parent, const Placement& placement);
// A dark rounded plate that text is laid on, so that it reads on any ground.
engine::Image& AddPlate(engine::GameObject& parent, std::string name, const Placement& placement);
// Buttons: pressed, they call onClick and then play the tap sound (after the action, so that the press that turns
// sound on is heard). A rounded button with a light rim round its face in colour, a bevel on the face (a light band
// at its top, a dark one at its foot) and a label:
engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string label, const Placement& placement,
                          glm::vec4 colour, std::function<void()> onClick);
// A round button in colour, without a label: its icon is built under it. One whose action answers with a sound of its
// own plays no tap.
enum class TapSound { Played, Silent };
engine::Button& AddRoundButton(engine::GameObject& parent, std::string name, const Placement& placement,
                               glm::vec4 colour, std::function<void()> onClick, TapSound tap = TapSound::Played);

}  // namespace content
