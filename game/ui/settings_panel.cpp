/*
 * Folds the sound and vibration toggles out of the gear button and back. Start stores their open
 * places and hides them on the gear, so it must run before the first opening. The toggle buttons
 * go through the data manager, and the pictures follow the values it holds.
 */
#include "game/ui/settings_panel.hpp"

#include "game/flow/data_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "platform/core/assert.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_tweens.hpp"

using namespace engine;

// The menu is made of its buttons and images: content that leaves one out is at fault.
bool SettingsPanel::Linked() const {
    // The chain stops at the first missing link, so a call asserts on one gap at a time.
    return HUEWARD_ASSERT(settingsIcon) && HUEWARD_ASSERT(settingsButton) && HUEWARD_ASSERT(soundButton) &&
           HUEWARD_ASSERT(vibrationButton) && HUEWARD_ASSERT(soundImg) && HUEWARD_ASSERT(vibrationImg);
}

void SettingsPanel::Start() {
    if (!Linked()) return;
    // The places the scene gives the toggles are their open ones; the loop below overwrites them.
    soundStartPos = soundButton->anchoredPosition();
    vibrationStartPos = vibrationButton->anchoredPosition();
    for (RectTransform* toggle : {soundButton.get(), vibrationButton.get()}) {
        toggle->transform().SetLocalScale(glm::vec3(0));
        toggle->SetAnchoredPosition(settingsButton->anchoredPosition());
    }
    const DataManager* data = DataManager::instance.get();
    // Without a data manager both pictures show the on state.
    soundImg->sprite = data && !data->sound ? soundSprites.off : soundSprites.on;
    vibrationImg->sprite = data && !data->vibration ? vibrationSprites.off : vibrationSprites.on;
}

void SettingsPanel::OnPressSettingsButton() {
    if (isOpen)
        DisappearSettings(0.75f);
    else
        AppearSettings(0.75f);
    // Flipped as the move begins, so a press within its 0.75 seconds already asks for the opposite
    // one.
    isOpen = !isOpen;
}

void SettingsPanel::OnPressSoundButton() {
    // The toggles flip the kept settings: a scene without their keeper is at fault.
    if (!HUEWARD_ASSERT(DataManager::instance)) return;
    DataManager& data = *DataManager::instance;
    data.SetSound(!data.sound);
    if (HUEWARD_ASSERT(soundImg)) soundImg->sprite = data.sound ? soundSprites.on : soundSprites.off;
    // AllSound takes the opposite of the setting: sound just switched off passes true.
    if (SoundManager::instance) SoundManager::instance->AllSound(!data.sound);
}

void SettingsPanel::OnPressVibrationButton() {
    if (!HUEWARD_ASSERT(DataManager::instance)) return;
    DataManager& data = *DataManager::instance;
    data.SetVibration(!data.vibration);
    if (HUEWARD_ASSERT(vibrationImg))
        vibrationImg->sprite = data.vibration ? vibrationSprites.on : vibrationSprites.off;
}

// Leaves isOpen alone, as DisappearSettings does; only the settings button's handler keeps it in
// step with the menu.
void SettingsPanel::AppearSettings(float duration) {
    if (!Linked()) return;
    // A full turn ends in the orientation it began with, so a shortest-way rotation would show
    // nothing; Beyond360 keeps the whole -360 degrees.
    TweenRotation(settingsIcon->transform(), {0, 0, -360}, duration, RotateMode::Beyond360);
    TweenAnchoredPosition(*soundButton, soundStartPos, duration);
    TweenAnchoredPosition(*vibrationButton, vibrationStartPos, duration);
    TweenScale(soundButton->transform(), 1.0f, duration);
    TweenScale(vibrationButton->transform(), 1.0f, duration);
}

void SettingsPanel::DisappearSettings(float duration) {
    if (!Linked()) return;
    TweenRotation(settingsIcon->transform(), {0, 0, 360}, duration, RotateMode::Beyond360);
    // The gear's place is read afresh at each closing, while the open places stay those stored in
    // Start.
    const glm::vec2 home = settingsButton->anchoredPosition();
    TweenAnchoredPosition(*soundButton, home, duration);
    TweenAnchoredPosition(*vibrationButton, home, duration);
    TweenScale(soundButton->transform(), 0.0f, duration);
    TweenScale(vibrationButton->transform(), 0.0f, duration);
}
