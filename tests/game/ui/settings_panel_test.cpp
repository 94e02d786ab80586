/*
 * Drives the settings menu by calling its press handlers directly, then checks sprites, stored
 * values, source volumes and button positions. Build is left to each test rather than the
 * fixture's constructor, so that a test can fill the store before the menu reads it. One frame has
 * to run after Build before the menu shows its starting state. Folding is animated, so those
 * checks run the backend for a while first.
 */
#include <gtest/gtest.h>

#include "game/flow/data_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/ui/settings_panel.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "tests/support/world_memory_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

using namespace engine;

namespace {

class SettingsPanelTest : public testing::Test {
protected:
    // Both instances are static and outlive the fixture. They are reset here because TearDown runs
    // before the world is destroyed.
    void TearDown() override {
        DataManager::instance.Reset();
        SoundManager::instance.Reset();
    }

    RectTransform& Rect(const char* name, Transform& parent, glm::vec2 position) {
        auto& rect = world_.CreateObject(name, &parent).AddComponent<RectTransform>();
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // A scene with the managers, one sound, and the menu as content lays it out.
    void Build() {
        World::BuildScope scope(world_);
        world_.CreateObject("DataManager").AddComponent<DataManager>();
        auto clip = std::make_shared<AudioClip>();
        // The tests only look at the volume of the source, so a constant signal is enough.
        clip->samples.assign(22050, 0.1f);
        auto& sounds = world_.CreateObject("SoundManager").AddComponent<SoundManager>();
        // A volume of 0.4 differs from both 0 and 1, so restoring the sound's own level can be
        // told from simply setting full volume.
        sounds.sounds = {{"music", clip, 0.4f, 1, true, true, {}}};
        sound_ = &sounds;

        auto& canvas = world_.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        // The three buttons get different positions, so a folded button, which lies on this one,
        // can be told from one at its place in the layout.
        auto& button = Rect("SettingsButton", canvas.transform(), {400, 800});
        panel_ = &canvas.AddComponent<SettingsPanel>();
        panel_->settingsButton = button;
        panel_->settingsIcon = Rect("Gear", button.transform(), {0, 0});
        auto& soundButton = Rect("SoundButton", canvas.transform(), {400, 600});
        auto& vibrationButton = Rect("VibrationButton", canvas.transform(), {400, 450});
        panel_->soundButton = soundButton;
        panel_->vibrationButton = vibrationButton;
        panel_->soundImg = soundButton.gameObject().AddComponent<Image>();
        panel_->vibrationImg = vibrationButton.gameObject().AddComponent<Image>();
        // The sprite for on comes first and the one for off second, in both lists.
        panel_->soundSprites = {"sound-on", "sound-off"};
        panel_->vibrationSprites = {"vibration-on", "vibration-off"};
    }

    World world_;
    // The store and the backend are both constructed from the world, so they must stay declared
    // after it.
    WorldMemoryStore store_{world_};
    HeadlessBackend backend_{world_};
    SettingsPanel* panel_ = nullptr;
    SoundManager* sound_ = nullptr;
};

TEST_F(SettingsPanelTest, StartsClosedOnTopOfTheButtonShowingTheStoredSettings) {
    // Written before Build, so the menu finds vibration off. Nothing is stored for sound, which
    // therefore shows that it starts switched on.
    store_->SetInt("vibration", 0);
    Build();
    backend_.Step();
    EXPECT_EQ("sound-on", panel_->soundImg->sprite);
    EXPECT_EQ("vibration-off", panel_->vibrationImg->sprite);
    EXPECT_EQ(glm::vec3(0), panel_->soundButton->transform().localScale());
    // Closed means scaled to zero and moved onto the settings button at (400, 800), away from the
    // layout's (400, 600).
    EXPECT_EQ(glm::vec2(400, 800), panel_->soundButton->anchoredPosition());
    EXPECT_EQ(glm::vec2(400, 800), panel_->vibrationButton->anchoredPosition());
    EXPECT_FLOAT_EQ(0.4f, sound_->sounds[0].source->volume()) << "sound on: its own volume";
}

TEST_F(SettingsPanelTest, SoundToggleStoresAtOnceAndMutesOrRestoresEverySource) {
    Build();
    backend_.Step();
    panel_->OnPressSoundButton();
    // The fallback of -1 is neither on nor off, so a 0 here can only be a value that was really
    // saved.
    EXPECT_EQ(0, store_->SavedInt("sound", -1));
    EXPECT_EQ("sound-off", panel_->soundImg->sprite);
    EXPECT_FLOAT_EQ(0, sound_->sounds[0].source->volume());
    panel_->OnPressSoundButton();
    EXPECT_EQ(1, store_->SavedInt("sound", -1));
    EXPECT_EQ("sound-on", panel_->soundImg->sprite);
    EXPECT_FLOAT_EQ(0.4f, sound_->sounds[0].source->volume());

    panel_->OnPressVibrationButton();
    EXPECT_EQ(0, store_->SavedInt("vibration", -1));
    EXPECT_EQ("vibration-off", panel_->vibrationImg->sprite);
    EXPECT_FLOAT_EQ(0.4f, sound_->sounds[0].source->volume()) << "vibration leaves sound alone";
}

TEST_F(SettingsPanelTest, FoldsOutToTheLayoutAndBackToWhereverTheButtonIs) {
    Build();
    backend_.Step();
    panel_->OnPressSettingsButton();
    backend_.RunFor(0.375f);
    // Halfway in time the eased turn is about three quarters round: -270 degrees reads as 90.
    const float turning = panel_->settingsIcon->transform().eulerAngles().z;
    EXPECT_GT(turning, 60.0f) << "the gear turns on its way round";
    EXPECT_LT(turning, 120.0f);
    // Brings the total to 0.875 s, past the 0.75 s that the fold takes, so the exact positions can
    // be compared.
    backend_.RunFor(0.5f);
    EXPECT_EQ(glm::vec2(400, 600), panel_->soundButton->anchoredPosition());
    EXPECT_EQ(glm::vec2(400, 450), panel_->vibrationButton->anchoredPosition());
    EXPECT_NEAR(1, panel_->vibrationButton->transform().localScale().x, 1e-5f);
    // A full turn may end just under 360 degrees. The small offset carries it over: 359.995
    // becomes 360.005 and wraps to 0.005, where the bare angle would look far from 0.
    EXPECT_NEAR(0, std::fmod(panel_->settingsIcon->transform().eulerAngles().z + 0.01f, 360.0f), 0.1f);

    // Moved while the menu is open, so closing has to aim at the button's present position and not
    // at the (400, 800) it had when the menu opened.
    panel_->settingsButton->SetAnchoredPosition({100, 100});
    panel_->OnPressSettingsButton();
    backend_.RunFor(0.8f);
    EXPECT_EQ(glm::vec2(100, 100), panel_->soundButton->anchoredPosition());
    EXPECT_NEAR(0, panel_->soundButton->transform().localScale().y, 1e-5f);
}

}  // namespace
