#include "content/settings_menu.hpp"

#include <cmath>
#include <string>

#include "content/ui_parts.hpp"
#include "game/flow/data_manager.hpp"
#include "game/ui/settings_panel.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Image;

constexpr glm::vec2 kCorner{1, 1};
constexpr glm::vec2 kGearPlace{-110, -110};
constexpr float kGearSize = 140;
constexpr float kToggleSize = 124;
constexpr float kToggleStep = 160;  ///< canvas units between the gear and each toggle below it
constexpr glm::vec4 kScreen{0.12f, 0.14f, 0.22f, 1};
// An on toggle's disc is blue, to stand off the green ground; an off one's ring and icon are grey.
constexpr glm::vec4 kToggleOn{0.18f, 0.45f, 0.85f, 1};
constexpr glm::vec4 kIconOff{0.55f, 0.55f, 0.6f, 1};
constexpr glm::vec4 kCrossColour{0.9f, 0.3f, 0.3f, 1};

Image& AddShape(GameObject& parent, const char* name, const char* sprite, glm::vec2 at, glm::vec2 size,
                float degrees = 0, glm::vec4 colour = kWhite) {
    Image& image = AddPicture(parent, name, sprite, colour, Placement::At(kCentre, at, size));
    image.transform().SetLocalEulerAngles({0, 0, degrees});
    return image;
}

// A gear: eight teeth round a ring with a hub.
engine::RectTransform& AddGearIcon(GameObject& button) {
    engine::RectTransform& icon = AddElement(button, "SettingsIcon", Placement::At(kCentre, {0, 0}, {100, 100}));
    for (int i = 0; i < 8; ++i) {
        const float degrees = 45.0f * static_cast<float>(i);
        const float radians = glm::radians(degrees);
        AddShape(icon.gameObject(), "Tooth", kSquareSprite, 38.0f * glm::vec2(std::sin(radians), std::cos(radians)),
                 {22, 22}, -degrees);
    }
    AddShape(icon.gameObject(), "Ring", kRingSprite, {0, 0}, {78, 78});
    AddShape(icon.gameObject(), "Hub", kCircleSprite, {0, 0}, {26, 26});
    return icon;
}

// A speaker: its box, its cone and two sound waves.
void AddSoundIcon(GameObject& toggle) {
    AddShape(toggle, "Box", kSquareSprite, {-24, 0}, {16, 22});
    AddShape(toggle, "Cone", kTriangleSprite, {-10, 0}, {44, 22}, 90);
    for (const float radius : {20.0f, 34.0f}) {
        Image& wave = AddShape(toggle, "Wave", kRingSprite, {-6, 0}, glm::vec2(2 * radius), -45);
        wave.fillMethod = engine::FillMethod::Radial;
        wave.SetFillAmount(0.25f);
    }
}

// A phone shaking: the phone with its screen, and two strokes either side.
void AddVibrationIcon(GameObject& toggle) {
    AddShape(toggle, "Phone", kRoundedSprite, {0, 0}, {36, 58});
    AddShape(toggle, "Screen", kRoundedSprite, {0, 2}, {24, 40}, 0, kScreen);
    for (const float side : {-1.0f, 1.0f}) {
        AddShape(toggle, "Stroke", kRoundedSprite, {side * 29, 0}, {7, 26});
        AddShape(toggle, "Stroke", kRoundedSprite, {side * 40, 0}, {7, 16});
    }
}

struct Toggle {
    engine::RectTransform* rect;
    Image* picture;
};

// The two toggles: what each is called, pictured and bound to.
struct ToggleKind {
    const char* name;
    SettingsSprite sprites;
    void (*icon)(GameObject&);
    bool vibration;
    void (SettingsPanel::*press)();
};
const ToggleKind kSound{"SoundButton", {kSoundOnSprite, kSoundOffSprite}, AddSoundIcon, false,
                        &SettingsPanel::OnPressSoundButton};
const ToggleKind kVibration{"VibrationButton", {kVibrationOnSprite, kVibrationOffSprite}, AddVibrationIcon, true,
                            &SettingsPanel::OnPressVibrationButton};

// A round toggle: a dark disc holding the setting's picture and its icon, pressed through the menu.
Toggle AddToggle(GameObject& parent, const std::string& name, const ToggleKind& kind, glm::vec2 anchor, glm::vec2 at,
                 SettingsPanel& menu) {
    const engine::Ref<SettingsPanel> self(menu);
    const auto press = kind.press;
    engine::Button& button =
        AddRoundButton(parent, name, Placement::At(anchor, at, glm::vec2(kToggleSize)), kPanel, [self, press] {
            if (self) (self.get()->*press)();
        });
    GameObject& object = button.gameObject();
    Image& picture =
        AddShape(object, "Picture", kind.sprites.on.c_str(), {0, 0}, glm::vec2(kToggleSize * 0.82f), 0, kToggleOn);
    GameObject& iconObject = AddElement(object, "Icon", Placement::Stretch()).gameObject();
    kind.icon(iconObject);
    auto& mark = object.AddComponent<SettingOffMark>();
    mark.vibration = kind.vibration;
    mark.sprites = kind.sprites;
    mark.icon = iconObject;
    mark.picture = picture;
    mark.cross =
        AddShape(object, "Cross", kRoundedSprite, {0, 0}, {12, kToggleSize * 0.8f}, 45, kCrossColour).gameObject();
    return {object.GetComponent<engine::RectTransform>(), &picture};
}

}  // namespace

void SettingOffMark::LateUpdate() {
    const DataManager* data = DataManager::instance.get();
    const bool off = data && !(vibration ? data->vibration : data->sound);
    if (shown_ == off) return;
    shown_ = off;
    if (cross) cross->SetActive(off);
    if (picture) {
        picture->color = off ? kIconOff : kToggleOn;
        picture->sprite = off ? sprites.off : sprites.on;
    }
    if (!icon) return;
    for (int i = 0; i < icon->transform().childCount(); ++i) {
        auto* image = icon->transform().GetChild(i).gameObject().GetComponent<Image>();
        // The phone's screen keeps its dark fill.
        if (image && image->gameObject().name != "Screen") image->color = off ? kIconOff : kWhite;
    }
}

SettingsPanel& BuildSettingsMenu(GameObject& panel) {
    GameObject& menu = AddElement(panel, "Settings", Placement::Stretch()).gameObject();
    auto& settings = menu.AddComponent<SettingsPanel>();
    const engine::Ref<SettingsPanel> self(settings);
    settings.soundSprites = kSound.sprites;
    settings.vibrationSprites = kVibration.sprites;

    // The toggles come first, so that the gear is drawn over them while they hide under it. They start closed,
    // folded away to nothing, so they cannot be pressed before the menu opens.
    const Toggle sound = AddToggle(menu, kSound.name, kSound, kCorner, kGearPlace - glm::vec2(0, kToggleStep), settings);
    const Toggle vibration =
        AddToggle(menu, kVibration.name, kVibration, kCorner, kGearPlace - glm::vec2(0, 2 * kToggleStep), settings);
    for (const Toggle& toggle : {sound, vibration}) toggle.rect->transform().SetLocalScale(glm::vec3(0));
    engine::Button& gear = AddRoundButton(menu, "SettingsButton",
                                          Placement::At(kCorner, kGearPlace, glm::vec2(kGearSize)), kPanel, [self] {
                                              if (self) self->OnPressSettingsButton();
                                          });

    settings.settingsIcon = AddGearIcon(gear.gameObject());
    settings.settingsButton = gear.gameObject().GetComponent<engine::RectTransform>();
    settings.soundButton = *sound.rect;
    settings.vibrationButton = *vibration.rect;
    settings.soundImg = *sound.picture;
    settings.vibrationImg = *vibration.picture;
    return settings;
}

void AddOpenSettingToggles(GameObject& parent, const std::string& namePrefix, glm::vec2 at, float apart,
                           SettingsPanel& menu) {
    AddToggle(parent, namePrefix + kSound.name, kSound, kCentre, at - glm::vec2(apart * 0.5f, 0), menu);
    AddToggle(parent, namePrefix + kVibration.name, kVibration, kCentre, at + glm::vec2(apart * 0.5f, 0), menu);
}

}  // namespace content
