// The fold-out settings menu: a gear button that slides the sound and vibration toggles out and back,
// and the two toggles, which flip their stored settings at once.
#pragma once

#include <glm/glm.hpp>

#include "game/ui/settings_sprite.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::RectTransform> settingsIcon;
    engine::Ref<engine::RectTransform> settingsButton;
    engine::Ref<engine::RectTransform> soundButton;
    engine::Ref<engine::RectTransform> vibrationButton;
    engine::Ref<engine::Image> soundImg;
    engine::Ref<engine::Image> vibrationImg;
    SettingsSprite soundSprites;
    SettingsSprite vibrationSprites;

    void Start() override;

    void OnPressSettingsButton();
    void OnPressSoundButton();
    void OnPressVibrationButton();
    void AppearSettings(float duration);
    void DisappearSettings(float duration);

private:
    bool Linked() const;

    glm::vec2 soundStartPos{0};
    glm::vec2 vibrationStartPos{0};
    bool isOpen = false;
};
