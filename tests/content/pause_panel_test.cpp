/*
 * Plays a started level through its buttons and the P key, and checks what pausing,
 * fast-forwarding and the pause panel's toggles do to the world's clock, the countdown and the
 * settings. StartedLevel brings a world to the point where the countdown runs; from there the
 * tests press controls, step exact numbers of frames and compare the state before and after. The
 * managers and the pause menu are shared through their static instances, so a setting changed in
 * the pause panel can be read back from the data manager, the sounds and the main menu.
 */
#include <gtest/gtest.h>

#include "content/ui_parts.hpp"
#include "content_world.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/ui/pause_menu.hpp"
#include "game/ui/settings_panel.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

// Level 2 started and a few seconds into its countdown.
struct StartedLevel : ContentWorld {
    // The first step lets the scene start up before the start button is pressed. The press is
    // checked with EXPECT because a fatal gtest assertion returns from its function, which a
    // constructor does not allow.
    explicit StartedLevel(int level = 2) : ContentWorld(Options(level)) {
        backend.Step();
        EXPECT_TRUE(Press("StartButton"));
        backend.RunFor(3);
    }
    // Static, so that it can be called for the base class before this object exists, and by tests
    // that want the same options without starting the level.
    static ContentOptions Options(int level) {
        ContentOptions options;
        options.level = level;
        return options;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) backend.Step();
    }
    PauseMenu& Menu() { return *PauseMenu::instance; }
    // Needs full opacity and blocked taps together, so a panel in the middle of a fade counts as
    // not shown.
    bool PanelShown() { return Menu().pausePanel->alpha == 1 && Menu().pausePanel->blocksRaycasts; }
    // Gives the object that would take a tap at the centre of the named button, which is the
    // button itself only when nothing lies over it.
    engine::GameObject* Under(const char* name) {
        const glm::vec2 at = OnlyButton(name).GetComponent<engine::RectTransform>()->screenCentre();
        return world.Get<engine::UiSystem>().HitTest(at);
    }
};

TEST(PausePanel, PauseStopsTheGameUntilResumeAndCoversEveryOtherControl) {
    StartedLevel w;
    const LevelManager& level = *LevelManager::instance;
    ASSERT_FALSE(w.PanelShown());
    ASSERT_TRUE(w.Press("PauseButton"));
    // Both values are read right after the press; from here on they have to stand still. The 120
    // frames would be two seconds of play.
    const double time = w.world.clock().time;
    const float timer = level.timer;
    w.Frames(120);
    EXPECT_TRUE(w.world.paused());
    // Compared exactly, as a paused clock must not move at all, not even by a rounding error.
    EXPECT_EQ(w.world.clock().time, time);
    EXPECT_EQ(level.timer, timer) << "the countdown waits";
    EXPECT_TRUE(w.PanelShown());
    for (const char* covered : {"SkipButton", "PauseButton", "FastForwardButton"})
        EXPECT_EQ(w.Under(covered)->name, "Shade") << covered << " lies under the pause panel's shade";
    // The shade must cover the game's controls yet lie beneath the panel's own, or the game could
    // not be resumed by tapping.
    EXPECT_EQ(w.Under("ResumeButton"), &w.OnlyButton("ResumeButton").gameObject());

    ASSERT_TRUE(w.Press("ResumeButton"));
    // 60 frames are one second: the clock gains 1 and the countdown loses 1 from where the pause
    // held them, so the paused frames leave no jump behind.
    w.Frames(60);
    EXPECT_FALSE(w.world.paused());
    EXPECT_FALSE(w.PanelShown());
    EXPECT_NEAR(w.world.clock().time, time + 1, 1e-4);
    EXPECT_NEAR(level.timer, timer - 1, 1e-3) << "the countdown goes on where it stood";
}

TEST(PausePanel, PPausesAndResumesOnlyWhileTheGamePanelShows) {
    // A plain ContentWorld, because StartedLevel would already have pressed the start button.
    ContentWorld w(StartedLevel::Options(2));
    w.backend.Step();
    w.backend.PressKey(engine::Key::P);
    w.backend.Step();
    EXPECT_FALSE(w.world.paused()) << "before the start there is nothing to pause";

    ASSERT_TRUE(w.Press("StartButton"));
    w.backend.RunFor(1);
    w.backend.PressKey(engine::Key::P);
    w.backend.Step();
    EXPECT_TRUE(w.world.paused());
    // A frame without a new key press. The pause has to hold, so one press toggles once and not
    // again in each frame that follows.
    w.backend.Step();
    EXPECT_TRUE(w.world.paused());
    // Keys must still be read while the world is held, otherwise P could pause but not resume.
    w.backend.PressKey(engine::Key::P);
    w.backend.Step();
    EXPECT_FALSE(w.world.paused()) << "P in a held frame resumes";
}

TEST(PausePanel, ADecidedLevelIsNotPaused) {
    StartedLevel w;
    LevelManager::instance->Fail(FailCause::QueenOverrun);
    w.backend.Step();
    // The game panel fades out with the level, taking no more taps, and P is not heard either.
    EXPECT_FALSE(w.Press("PauseButton")) << "the fading game panel took the press";
    EXPECT_FALSE(w.world.paused());
    EXPECT_FALSE(w.PanelShown());
    // The key reaches the pause by another way than the button, so a refused button press does not
    // yet prove that P is refused.
    w.backend.PressKey(engine::Key::P);
    w.backend.Step();
    EXPECT_FALSE(w.world.paused());
}

// The pause panel's toggles flip the settings the menu's do, through the menu, and both show what is set.
TEST(PausePanel, ItsTogglesFlipTheSameSettingsAsTheMenusAndShowThem) {
    StartedLevel w;
    ASSERT_TRUE(w.Press("PauseButton"));
    w.Frames(2);
    ASSERT_TRUE(w.Press("PauseSoundButton"));
    ASSERT_TRUE(w.Press("PauseVibrationButton"));
    w.Frames(1);
    EXPECT_FALSE(DataManager::instance->sound);
    EXPECT_FALSE(DataManager::instance->vibration);
    // The fallback is 1, so a setting that was never written would read as on; 0 proves that the
    // press was stored.
    EXPECT_EQ(w.store->GetInt("sound", 1), 0);
    // The setting has to reach the sources themselves, so each sound is checked for silence.
    for (const Sound& s : SoundManager::instance->sounds) EXPECT_EQ(s.source->volume(), 0) << s.name;
    // The main panel's menu, put away while the level plays, shows the settings as they now are.
    for (const auto& object : w.world.objects()) {
        if (const auto* settings = object->GetComponent<SettingsPanel>()) {
            EXPECT_EQ(settings->soundImg->sprite, kSoundOffSprite);
            EXPECT_EQ(settings->vibrationImg->sprite, kVibrationOffSprite);
        }
    }
    for (const char* toggle : {"PauseSoundButton", "PauseVibrationButton"}) {
        engine::GameObject& object = w.OnlyButton(toggle).gameObject();
        // The picture is the button's first child, not an image on the button itself.
        const auto* picture = object.transform().GetChild(0).gameObject().GetComponent<engine::Image>();
        EXPECT_TRUE(picture->sprite == kSoundOffSprite || picture->sprite == kVibrationOffSprite) << toggle;
    }
    // A second press turns the sound on again, so the button toggles and does not merely switch
    // off.
    ASSERT_TRUE(w.Press("PauseSoundButton"));
    w.Frames(1);
    EXPECT_TRUE(DataManager::instance->sound);
    EXPECT_TRUE(w.world.paused()) << "a toggle leaves the game paused";
}

// Fast-forward is a choice that outlasts a pause: the rate falls from 2 to 1 while paused and
// returns to 2 on resuming, without another press. The lit mark follows the button.
TEST(PausePanel, FastForwardPlaysTwoFramesAShownFrameExceptWhilePaused) {
    StartedLevel w;
    PauseMenu& menu = w.Menu();
    engine::GameObject* lit = menu.fastForwardLit.get();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(menu.worldFramesPerShown(), 1);
    EXPECT_FALSE(lit->activeSelf());
    ASSERT_TRUE(w.Press("FastForwardButton"));
    EXPECT_EQ(menu.worldFramesPerShown(), 2);
    EXPECT_TRUE(lit->activeSelf());
    ASSERT_TRUE(w.Press("PauseButton"));
    EXPECT_EQ(menu.worldFramesPerShown(), 1);
    ASSERT_TRUE(w.Press("ResumeButton"));
    EXPECT_EQ(menu.worldFramesPerShown(), 2);
    ASSERT_TRUE(w.Press("FastForwardButton"));
    EXPECT_EQ(menu.worldFramesPerShown(), 1);
    EXPECT_FALSE(lit->activeSelf());
}

// A scene that goes while paused (a restart) leaves the next one playing.
TEST(PausePanel, ASceneReloadedWhilePausedPlays) {
    StartedLevel w;
    ASSERT_TRUE(w.Press("PauseButton"));
    w.Frames(3);
    GameManager::instance->RestartScene();
    // The restart takes effect at the end of a frame, so several are run to let the new scene
    // begin before it is checked.
    w.Frames(3);
    EXPECT_FALSE(w.world.paused());
    // Besides the flag, the clock itself has to advance over one frame, which shows that the new
    // scene really plays.
    const double time = w.world.clock().time;
    w.Frames(1);
    EXPECT_GT(w.world.clock().time, time);
}

}  // namespace
}  // namespace content
