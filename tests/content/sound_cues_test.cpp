/*
 * Checks which sounds can be heard after something happens in the game. SoundNamed and Playing
 * look a sound up by name in the global SoundManager and ask its source whether it plays; the cue
 * tests cause an event and then compare, mostly after letting a frame or more run. Some events
 * come from button presses, others from writing money, minion counts or flags straight into the
 * managers, which reaches a moment without playing up to it. Tests with a Case table build a fresh
 * ContentWorld per case, so that one case's sounds cannot run on into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "content/sounds/sound_table.hpp"
#include "content_world.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/turrets/camera_manager.hpp"
#include "game/turrets/gun_controller.hpp"
#include "game/turrets/tower_script.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/camera.hpp"

namespace content {
namespace {

// An unknown name records a failure and still has to return a reference, so it falls back on the
// first sound; the list must not be empty. A misspelt name therefore fails a test even where
// silence is expected.
const Sound& SoundNamed(std::string_view name) {
    for (const Sound& sound : SoundManager::instance->sounds)
        if (sound.name == name) return sound;
    ADD_FAILURE() << "no sound named " << name;
    return SoundManager::instance->sounds.front();
}

bool Playing(std::string_view name) { return SoundNamed(name).source && SoundNamed(name).source->isPlaying(); }

int Managers(const engine::World& world) {
    int count = 0;
    for (const auto& o : world.objects()) count += static_cast<int>(o->GetComponents<SoundManager>().size());
    return count;
}

ContentOptions Level(int level) {
    ContentOptions options;
    options.level = level;
    return options;
}

TEST(SoundInScene, OneManagerGivesEverySoundOfTheTableItsSource) {
    ContentWorld w(Level(2));
    ASSERT_GE(w.world.objectCount(), 3u);
    EXPECT_NE(w.world.objects()[2]->GetComponent<SoundManager>(), nullptr) << "made right after the two managers";
    ASSERT_TRUE(SoundManager::instance);
    // A load of the test's own gives values to compare that did not pass through the manager.
    // Clips of the two loads are compared by number of samples, not by identity, while a source
    // must hold the very clip of its sound.
    const std::vector<Sound> table = LoadSoundTable();
    const std::vector<Sound>& sounds = SoundManager::instance->sounds;
    ASSERT_EQ(sounds.size(), table.size());
    ASSERT_FALSE(sounds.empty());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const Sound& s = sounds[i];
        EXPECT_EQ(s.name, table[i].name);
        ASSERT_TRUE(s.source) << s.name;
        EXPECT_EQ(s.source->clip, s.clip) << s.name;
        ASSERT_TRUE(s.clip) << s.name;
        EXPECT_EQ(s.clip->samples.size(), table[i].clip->samples.size()) << s.name;
        EXPECT_EQ(s.source->volume(), table[i].volume) << s.name;
        EXPECT_EQ(s.source->pitch, table[i].pitch) << s.name;
        EXPECT_EQ(s.source->loop, table[i].loop) << s.name;
        EXPECT_EQ(s.source->playOnAwake, table[i].playOnAwake) << s.name;
    }

    SoundManager* first = SoundManager::instance.get();
    w.backend.Step();
    // The reload takes effect at the end of the next frame, hence two steps: the second runs the
    // new scene. The same pointer, one manager and an unchanged number of sources together show
    // that the manager outlived the old scene and set nothing up twice.
    w.world.ReloadScene();
    w.backend.Step();
    w.backend.Step();
    EXPECT_EQ(SoundManager::instance.get(), first);
    EXPECT_EQ(Managers(w.world), 1);
    EXPECT_EQ(first->gameObject().GetComponents<engine::AudioSource>().size(), table.size()) << "sources are made once";
}

TEST(SoundInScene, StoredSoundOffMutesEverySource) {
    ContentWorld w(Level(2), {{"sound", 0}});
    // No frame has run yet, so the stored setting must already be applied by the time the world is
    // built.
    ASSERT_TRUE(SoundManager::instance);
    for (const Sound& s : SoundManager::instance->sounds) {
        ASSERT_TRUE(s.source) << s.name;
        EXPECT_EQ(s.source->volume(), 0.0f) << s.name;
    }
}

TEST(SoundInScene, MusicLoopsQuietlyFromTheStart) {
    ContentWorld w(Level(2));
    w.backend.Step();
    const Sound& music = SoundNamed("music");
    EXPECT_TRUE(Playing("music"));
    EXPECT_TRUE(music.loop);
    EXPECT_GT(music.source->volume(), 0.0f);
    EXPECT_LT(music.source->volume(), SoundNamed("tap").volume) << "under the cues";
    w.backend.RunFor(music.clip->Length() + 0.5f);
    EXPECT_TRUE(Playing("music"));
}

TEST(SoundCues, ButtonsPlayTheTap) {
    ContentWorld w(Level(2));
    w.backend.Step();
    EXPECT_FALSE(Playing("tap"));
    // The order matters: SettingsButton goes away with the main panel once StartButton is pressed.
    // The 0.3 s wait has to outlast the tap, or the second button would inherit the first one's
    // sound.
    for (const char* button : {"SettingsButton", "StartButton"}) {
        ASSERT_TRUE(w.Press(button)) << button;
        EXPECT_TRUE(Playing("tap")) << button;
        w.backend.RunFor(0.3f);
        EXPECT_FALSE(Playing("tap")) << "over after " << button;
    }
}

TEST(SoundCues, TheEndOfALevelPlaysItsJingle) {
    struct Case {
        int money;
        const char* heard;
        const char* silent;
    };
    // With no minions left, the next frame judges level 2 by its money: 400 is over its goal and
    // wins, 0 falls short and loses.
    for (const Case& c : {Case{400, "win", "lose"}, Case{0, "lose", "win"}}) {
        ContentWorld w(Level(2));
        w.backend.Step();
        ASSERT_TRUE(w.Press("StartButton"));
        GameManager::instance->money = c.money;
        LevelManager::instance->totalMinion = 0;
        w.backend.Step();
        EXPECT_TRUE(Playing(c.heard)) << c.money;
        EXPECT_FALSE(Playing(c.silent)) << c.money;
    }
}

TEST(SoundCues, TheWaveIsHeardUntilTheLevelIsDecided) {
    struct Case {
        const char* what;
        int pay;
        bool decided;
        bool hit;
        bool hurt;
    };
    // What happened is told apart by the pay: one minion fewer with 15 more money is a kill, one
    // fewer with no pay is an arrival. The third case adds 25 but has isOver set, so neither sound
    // may start.
    const Case cases[] = {
        {"a kill", 15, false, true, false},
        {"an arrival at the queen", 0, false, false, true},
        {"a kill after the level was won", 25, true, false, false},
    };
    for (const Case& c : cases) {
        ContentWorld w(Level(2));
        w.backend.Step();
        LevelManager& level = *LevelManager::instance;
        ASSERT_GT(level.totalMinion, 0);
        level.isOver = c.decided;
        level.totalMinion -= 1;
        GameManager::instance->money += c.pay;
        w.backend.Step();
        EXPECT_EQ(Playing("hit"), c.hit) << c.what;
        EXPECT_EQ(Playing("queen-hurt"), c.hurt) << c.what;
    }
}

// A red turret built on the first build spot with money enough, as the build panel's red button builds it.
engine::GameObject& BuildRed() {
    // Needs a world where nothing has been built yet, as the new turret is fetched from slot 0.
    // The target is set before RedTurret is called, since that is the spot to build on.
    BuildTurret& build = *BuildTurret::instance;
    build.target = engine::FindWithTag("tp");
    GameManager::instance->money = 1000;
    build.RedTurret();
    return *build.turrets[0];
}

TEST(SoundCues, EachActPlaysItsOwnSound) {
    struct Case {
        const char* what;
        std::function<void(ContentWorld&)> act;
        float wait;  ///< seconds from the act to the moment listened at
        const char* heard;
        const char* silent;  ///< the sound a wrong answer would play
    };
    const Case cases[] = {
        {"a build", [](ContentWorld&) { BuildRed(); }, 0, "build", "refused"},
        {"a press the money cannot pay for",
         [](ContentWorld&) {
             BuildTurret::instance->target = engine::FindWithTag("tp");
             GameManager::instance->money = 49;
             BuildTurret::instance->RedTurret();
         },
         0, "refused", "build"},
        {"the raze button",
         [](ContentWorld& w) {
             BuildRed();
             w.backend.RunFor(0.5f);
             BuildTurret::instance->selectedTurret = 0;
             BuildTurret::instance->Raze();
         },
         0, "raze", "refused"},
        {"a turret razed in raze mode",
         [](ContentWorld& w) {
             engine::GameObject& turret = BuildRed();
             // This pause, the frame after the act and the 0.3 s wait together must outlast the
             // build's own sound, which this case expects to be over.
             w.backend.RunFor(0.5f);
             turret.GetComponent<TowerScript>()->Raze();
         },
         0.3f, "raze", "build"},
        {"the wave's start",
         [](ContentWorld& w) {
             ASSERT_TRUE(w.Press("StartButton"));
             w.backend.RunFor(0.5f);
             LevelManager::instance->SkipTime();
         },
         0, "wave", "hit"},
        {"a boss gun's shot with no boss to hit",
         [](ContentWorld& w) {
             engine::GameObject& gun = *engine::Instantiate(engine::Resources::Load("Gun"),
                                                    CameraManager::instance->gunPoint->transform());
             // A null boss makes the shot one that can hit nothing, so boss-shot must sound
             // without boss-hit.
             gun.GetComponent<GunController>()->Construct(nullptr);
             w.backend.PressKey(engine::Key::A);
         },
         0, "boss-shot", "boss-hit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentWorld w(Level(4));
        w.backend.Step();
        c.act(w);
        w.backend.Step();
        if (c.wait > 0) w.backend.RunFor(c.wait);
        EXPECT_TRUE(Playing(c.heard));
        EXPECT_FALSE(Playing(c.silent));
    }
}

// A press on the build panel answers with one sound: a colour builds or is refused, each with its own sound and no tap
// besides; the close button taps. A refused press once played the tap over its refusal.
TEST(SoundCues, APressOnTheBuildPanelAnswersWithOneSound) {
    struct Case {
        const char* button;
        int money;
        const char* heard;
    };
    for (const Case& c :
         {Case{"RedButton", 49, "refused"}, Case{"RedButton", 1000, "build"}, Case{"CloseButton", 1000, "tap"}}) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.money));
        ContentWorld w(Level(2));
        w.backend.Step();
        ASSERT_TRUE(w.Press("StartButton"));
        w.backend.RunFor(0.5f);
        const engine::Camera& camera = *engine::Camera::main();
        w.backend.Tap(glm::vec2(camera.WorldToScreenPoint(engine::FindWithTag("tp")->transform().position())));
        w.backend.RunFor(0.6f);  // the tap's own sound over, the panel fanned out
        ASSERT_FALSE(Playing("tap"));
        // Set after the panel is open and just before the press, so this is the amount the press
        // is judged by; 49 does not pay for the red turret, 1000 does.
        GameManager::instance->money = c.money;
        ASSERT_TRUE(w.Press(c.button));
        w.backend.Step();
        for (const char* sound : {"refused", "build", "tap"})
            EXPECT_EQ(Playing(sound), sound == std::string(c.heard)) << sound;
    }
}

TEST(SoundCues, MoneyAloneIsSilent) {
    ContentWorld w(Level(2));
    w.backend.Step();
    // The key brings money in without a minion lost, so it must not be taken for a kill.
    w.backend.PressKey(engine::Key::Space);
    w.backend.RunFor(0.1f);
    EXPECT_EQ(GameManager::instance->money, 500);
    EXPECT_FALSE(Playing("hit"));
    EXPECT_FALSE(Playing("queen-hurt"));
}

}  // namespace
}  // namespace content
