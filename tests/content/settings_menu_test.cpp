/*
 * Plays the settings menu the way a player would and checks what it stores, shows and says. Every
 * test builds its own ContentWorld on level 2, presses buttons by object name and lets the backend
 * run frames, since the menu folds in and out over time. Results are then read from the store
 * behind the world, from the sprites, colours and rectangles of the interface, and from the
 * volumes of the sources held by the global SoundManager. Toggles take presses once the gear has
 * opened them, so tests that need one press SettingsButton and wait kFoldOut first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/ui_parts.hpp"
#include "content_world.hpp"
#include "game/flow/data_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/save_notice.hpp"
#include "game/ui/settings_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/font/font.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

// Must stay longer than those tweens, here by 0.05 s, because toggles are pressed or measured
// straight after this wait.
constexpr float kFoldOut = 0.8f;  // the menu's tweens take 0.75 s

ContentOptions Level2() {
    ContentOptions options;
    options.level = 2;
    return options;
}

SettingsPanel& Menu(ContentWorld& w) {
    engine::GameObject* object = w.world.FindByName("Settings");
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<SettingsPanel>();
}

engine::Rect ScreenRect(ContentWorld& w, const char* name) {
    return w.OnlyButton(name).GetComponent<engine::RectTransform>()->screenRect();
}

void ExpectVolumes(bool muted) {
    for (const Sound& s : SoundManager::instance->sounds) EXPECT_EQ(s.source->volume(), muted ? 0 : s.volume) << s.name;
}

TEST(SettingsMenu, TheTogglesCannotBePressedUntilTheGearOpensThem) {
    ContentWorld w(Level2());
    EXPECT_FALSE(w.Press("SoundButton")) << "closed before the first frame";
    w.backend.Step();
    EXPECT_FALSE(w.Press("SoundButton"));
    EXPECT_FALSE(w.Press("VibrationButton"));
    EXPECT_EQ(w.store->SaveCount(), 0);
    ASSERT_TRUE(w.Press("SettingsButton"));
    w.backend.RunFor(kFoldOut);
    EXPECT_TRUE(w.Press("VibrationButton"));
    ASSERT_TRUE(w.Press("SettingsButton"));
    w.backend.RunFor(kFoldOut);
    EXPECT_FALSE(w.Press("SoundButton")) << "folded away again";
}

TEST(SettingsMenu, EachToggleStoresItsSettingAtOnceAndShowsIt) {
    ContentWorld w(Level2());
    w.backend.Step();
    SettingsPanel& menu = Menu(w);
    EXPECT_EQ(menu.soundImg->sprite, kSoundOnSprite);
    EXPECT_EQ(menu.vibrationImg->sprite, kVibrationOnSprite);
    ASSERT_TRUE(w.Press("SettingsButton"));
    w.backend.RunFor(kFoldOut);

    ASSERT_TRUE(w.Press("SoundButton"));
    // The second argument is the opposite of the value expected, here and in the checks below, so
    // a fallback for a missing key cannot pass for a stored setting.
    EXPECT_EQ(w.store->SavedInt("sound", 1), 0);
    EXPECT_EQ(menu.soundImg->sprite, kSoundOffSprite);
    ExpectVolumes(true);
    ASSERT_TRUE(w.Press("SoundButton"));
    EXPECT_EQ(w.store->SavedInt("sound", 0), 1);
    EXPECT_EQ(menu.soundImg->sprite, kSoundOnSprite);
    ExpectVolumes(false);

    ASSERT_TRUE(w.Press("VibrationButton"));
    EXPECT_EQ(w.store->SavedInt("vibration", 1), 0);
    EXPECT_EQ(menu.vibrationImg->sprite, kVibrationOffSprite);
    EXPECT_EQ(w.store->SavedInt("sound", 0), 1);
}

TEST(SettingsMenu, ASaveThatFailsIsToldOnScreenOnce) {
    ContentWorld w(Level2());
    w.backend.Step();
    // The object is looked up even while the notice is down, so hiding it means deactivating it,
    // not destroying it. Because the text is compared with kText, a different notice counts as not
    // shown.
    const auto shown = [&w] {
        const auto lines = w.Named("SaveNoticeText");
        EXPECT_EQ(lines.size(), 1u);
        return !lines.empty() && lines[0]->activeInHierarchy() &&
               lines[0]->GetComponent<engine::Text>()->text == SaveNotice::kText;
    };
    EXPECT_FALSE(shown());
    ASSERT_TRUE(w.Press("SettingsButton"));
    w.backend.RunFor(kFoldOut);
    ASSERT_TRUE(w.Press("SoundButton"));
    w.backend.Step();
    EXPECT_FALSE(shown()) << "a save that works says nothing";

    // Failing stays switched on to the end of the test, so the vibration press further down is a
    // second failing save and shows that the notice does not come back.
    w.store->FailSaves(true);
    ASSERT_TRUE(w.Press("SoundButton"));
    w.backend.Step();
    EXPECT_TRUE(shown());
    w.backend.RunFor(6.5f);
    EXPECT_FALSE(shown()) << "the line goes after a while";
    ASSERT_TRUE(w.Press("VibrationButton"));
    w.backend.RunFor(1);
    EXPECT_FALSE(shown()) << "said once, not at every failing save";
}

// The line on screen, when it is up: what it says.
std::optional<std::string> NoticeShown(ContentWorld& w) {
    const auto lines = w.Named("SaveNoticeText");
    EXPECT_EQ(lines.size(), 1u);
    if (lines.empty() || !lines[0]->activeInHierarchy()) return std::nullopt;
    return lines[0]->GetComponent<engine::Text>()->text;
}

TEST(SettingsMenu, AStoreThatSavesNothingIsToldAtTheStartOnce) {
    const struct {
        engine::StoreAccess access;
        const char* text;
    } cases[] = {
        {engine::StoreAccess::HeldElsewhere, SaveNotice::kElsewhereText},
        {engine::StoreAccess::Unreadable, SaveNotice::kNotReadText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The stored level 7 differs from the 2 in the options, so the last check can tell that
        // the store's value was read and kept even though nothing is written back.
        ContentWorld w(Level2(), {{"level", 7}}, c.access);
        w.backend.Step();
        EXPECT_EQ(NoticeShown(w), std::optional<std::string>(c.text)) << "told before anything is played";
        w.backend.RunFor(6.5f);
        EXPECT_EQ(NoticeShown(w), std::nullopt);
        ASSERT_TRUE(w.Press("SettingsButton"));
        w.backend.RunFor(kFoldOut);
        ASSERT_TRUE(w.Press("SoundButton"));
        w.backend.RunFor(1);
        EXPECT_EQ(NoticeShown(w), std::nullopt) << "the saves that then do nothing are not told again";
        EXPECT_EQ(w.store->SaveCount(), 0);
        EXPECT_EQ(DataManager::instance->level, 7) << "what was read is played on";
    }
}

TEST(SettingsMenu, EveryNoticeFitsItsLine) {
    ContentWorld w(Level2());
    const auto lines = w.Named("SaveNoticeText");
    ASSERT_EQ(lines.size(), 1u);
    const engine::Text& line = *lines[0]->GetComponent<engine::Text>();
    const float width = lines[0]->GetComponent<engine::RectTransform>()->size().x;
    // Measured at the line's own font size and compared in width alone; a notice text added to
    // SaveNotice has to be added to this list to be covered.
    for (const char* text : {SaveNotice::kText, SaveNotice::kNotReadText, SaveNotice::kElsewhereText})
        EXPECT_LE(engine::MeasureText(text, line.fontSize).x, width) << text;
}

TEST(SettingsMenu, ShowsTheStoredSettings) {
    ContentWorld w(Level2(), {{"sound", 0}, {"vibration", 0}});
    w.backend.Step();
    EXPECT_EQ(Menu(w).soundImg->sprite, kSoundOffSprite);
    EXPECT_EQ(Menu(w).vibrationImg->sprite, kVibrationOffSprite);
}

engine::GameObject* ChildNamed(engine::GameObject& parent, const char* name) {
    for (int i = 0; i < parent.transform().childCount(); ++i)
        if (parent.transform().GetChild(i).gameObject().name == name)
            return &parent.transform().GetChild(i).gameObject();
    return nullptr;
}

// Off, a toggle is crossed and its icon grey; on, it has no cross and a white icon.
void ExpectShownOff(ContentWorld& w, const char* name, bool off) {
    engine::GameObject& toggle = w.OnlyButton(name).gameObject();
    engine::GameObject* cross = ChildNamed(toggle, "Cross");
    engine::GameObject* icon = ChildNamed(toggle, "Icon");
    // A fatal assertion in a void helper ends the helper, not the test calling it. Here it keeps
    // the lines below from following a null pointer or asking for a first child that does not
    // exist.
    ASSERT_TRUE(cross && icon && icon->transform().childCount() > 0) << name;
    // Reads the cross's own flag, so the answer does not hinge on whether its parents are shown.
    EXPECT_EQ(cross->activeSelf(), off) << name;
    const glm::vec4 stroke = icon->transform().GetChild(0).gameObject().GetComponent<engine::Image>()->color;
    EXPECT_EQ(stroke == kWhite, !off) << name;
    EXPECT_NEAR(stroke.r, stroke.g, 0.1f) << name << ": a grey, not a hue";
}

TEST(SettingsMenu, AnOffToggleIsCrossedAndGreyed) {
    // Sound has no stored value and is expected to start on. Starting from opposite states, one
    // press of each toggle tests both directions: sound from on to off, vibration from off to on.
    ContentWorld w(Level2(), {{"vibration", 0}});
    w.backend.Step();
    ASSERT_TRUE(w.Press("SettingsButton"));
    w.backend.RunFor(kFoldOut);
    ExpectShownOff(w, "SoundButton", false);
    ExpectShownOff(w, "VibrationButton", true);
    ASSERT_TRUE(w.Press("VibrationButton"));
    ASSERT_TRUE(w.Press("SoundButton"));
    w.backend.Step();
    ExpectShownOff(w, "SoundButton", true);
    ExpectShownOff(w, "VibrationButton", false);
}

TEST(SettingsMenu, OpensDownTheTopRightCornerOfTheMainPanel) {
    ContentWorld w(Level2());
    w.backend.Step();
    ASSERT_TRUE(UIManager::instance && UIManager::instance->mainPanel);
    EXPECT_TRUE(Menu(w).transform().IsChildOf(UIManager::instance->mainPanel->transform()));
    ASSERT_TRUE(w.Press("SettingsButton"));
    w.backend.RunFor(kFoldOut);

    const glm::vec2 screen(w.world.screenSize());
    const engine::Rect gear = ScreenRect(w, "SettingsButton");
    EXPECT_GT(gear.min.x, screen.x * 0.75f);
    EXPECT_GT(gear.min.y, screen.y * 0.85f);
    EXPECT_LE(gear.max().x, screen.x);
    EXPECT_LE(gear.max().y, screen.y);
    // Walks down the column: it starts at the gear's lower edge and moves to each toggle's lower
    // edge in turn, so the names must be listed from top to bottom.
    float above = gear.min.y;
    for (const char* toggle : {"SoundButton", "VibrationButton"}) {
        const engine::Rect rect = ScreenRect(w, toggle);
        EXPECT_GE(rect.min.x, gear.min.x) << toggle;
        EXPECT_LE(rect.max().x, screen.x) << toggle;
        EXPECT_LE(rect.max().y, above) << toggle << " lies below the one above it";
        EXPECT_GT(rect.size.x, 80) << toggle << " is big enough to tap";
        above = rect.min.y;
    }
}

TEST(SettingsMenu, GoesWithTheMainPanelOnceTheLevelStarts) {
    ContentWorld w(Level2());
    w.backend.Step();
    ASSERT_TRUE(w.Press("StartButton"));
    w.backend.RunFor(1.0f);
    EXPECT_FALSE(w.Press("SettingsButton"));
}

}  // namespace
}  // namespace content
