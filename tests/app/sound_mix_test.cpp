// What a player hears through a whole boss level with every spot built on: the game's sound table, played by the
// game's own cues, summed by the mixer as a sound device sums its voices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "app/timeline.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/build_panel.hpp"
#include "game/turrets/build_turret.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/core/game_object.hpp"

namespace app {
namespace {

// The loudest a sample of the mix may be: −1 dBFS.
const float kCeiling = std::pow(10.0f, -1.0f / 20.0f);

// The sound device of these tests: every frame it takes what the voices play at a device's rate, as a real device
// would, and keeps the loudest sample of it, the clips it was given and which of them were given at a volume.
class ListeningDevice : public engine::Mixer {
public:
    static constexpr int kRate = 48000;

    float peak = 0;
    std::set<std::string> started;
    std::set<std::string> audible;

    // Forgets what it has heard so far.
    void Forget() {
        peak = 0;
        started.clear();
        audible.clear();
    }

protected:
    bool DeviceStart(engine::VoiceId, const engine::AudioClip& clip, float volume, float, bool) override {
        started.insert(clip.name);
        if (volume > 0) audible.insert(clip.name);
        return true;
    }

    void DeviceAdvance(float seconds) override {
        const auto before = static_cast<long long>(std::llround(played_ * kRate));
        played_ += seconds;
        const auto after = static_cast<long long>(std::llround(played_ * kRate));
        buffer_.assign(static_cast<std::size_t>(after - before), 0.0f);
        Render(buffer_, kRate);
        for (const float sample : buffer_) peak = std::max(peak, std::fabs(sample));
    }

private:
    double played_ = 0;
    std::vector<float> buffer_;
};

float Dbfs(float level) { return 20.0f * std::log10(level); }

// What the device heard, kept when the session and its device are gone.
struct Heard {
    float peak = 0;
    std::set<std::string> started;
    std::set<std::string> audible;
    bool won = false;
    int turrets = 0;
};

constexpr int kTurrets = 12;
constexpr double kAfterTheEnd = 2.5;  // seconds the end's sounds are listened to
constexpr double kRebuildAt = 15;     // seconds into the level

std::vector<TimelineAction> Actions(const char* text) {
    std::string error;
    auto actions = ParseTimeline(text, "mix", error);
    EXPECT_TRUE(actions) << error;
    return actions.value_or(std::vector<TimelineAction>{});
}

// Twelve turrets of the three colours in turn, one on every build spot of layout 5 and the twelfth with the first (no
// layout has twelve spots), built by the build controller's own operations with the money to pay for them to the last
// coin; then a press that nothing left can pay for.
int BuildTwelve(engine::World& world) {
    std::vector<engine::GameObject*> spots;
    world.ForEachWithTag("tp", [&](engine::GameObject& spot) { spots.push_back(&spot); });
    BuildTurret& build = *BuildTurret::instance;
    const BuildPanel& panel = *BuildPanel::instance;
    GameManager::instance->money = kTurrets / 3 * (panel.redCost + panel.purpleCost + panel.greenCost);
    for (int i = 0; i < kTurrets && !spots.empty(); ++i) {
        build.target = spots[static_cast<std::size_t>(i) % spots.size()];
        (i % 3 == 0 ? build.RedTurret() : i % 3 == 1 ? build.PurpleTurret() : build.GreenTurret());
    }
    build.RedTurret();
    int standing = 0;
    for (const char* tag : {"RedTower", "PurpleTower", "GreenTower"}) standing += static_cast<int>(world.FindAllWithTag(tag).size());
    return standing;
}

// Level 5 from its start to a few seconds after its end: the wave, the boss shot at a tap every tapInterval
// seconds, its death and the win. With soundOff, the settings menu of the main panel turns the sound off first, and
// the device forgets what it heard until then.
Heard PlayLevelFive(double tapInterval, bool soundOff = false) {
    GameOptions options;
    options.content.level = 5;
    HeadlessSession session(options, 1, 60, "mix");
    Heard heard;
    auto owned = std::make_unique<ListeningDevice>();
    ListeningDevice& device = *owned;
    session.world().Get<engine::AudioSystem>().SetMixer(std::move(owned));
    if (soundOff) session.StartTimeline(Actions("0 press settings\n0.3 press sound\n0.6 press settings\n"));
    for (int i = 0; i < 60; ++i) session.Frame();
    if (soundOff) device.Forget();

    heard.turrets = BuildTwelve(session.world());
    session.StartTimeline(Actions("0 press start\n0.5 press skip\n"));
    double nextTap = 0, endedAt = -1;
    bool razed = false;
    while (session.elapsed() < 300 && (endedAt < 0 || session.elapsed() < endedAt + kAfterTheEnd)) {
        session.Frame();
        // In the thick of the wave the first turret is razed and built again, with what the kills have paid.
        if (!razed && session.elapsed() >= kRebuildAt) {
            BuildTurret& build = *BuildTurret::instance;
            build.selectedTurret = 0;
            build.Raze();
            build.target = build.area[0];
            build.RedTurret();
            razed = true;
        }
        const LevelManager* level = LevelManager::instance.get();
        if (endedAt < 0 && level && (level->isOver || level->isFail)) {
            endedAt = session.elapsed();
            heard.won = level->isOver && !level->isFail;
        }
        if (endedAt < 0 && session.elapsed() >= nextTap && BossTapPoint()) {
            TimelineAction tap;
            tap.kind = TimelineAction::Kind::TapBoss;
            session.Act(tap);
            nextTap = session.elapsed() + tapInterval;
        }
    }
    heard.peak = device.peak;
    heard.started = device.started;
    heard.audible = device.audible;
    return heard;
}

struct Pace {
    double tapInterval;  ///< seconds between taps on the boss
    bool bossFalls;      ///< or it reaches the queen, tapped to the last
};

void PrintTo(const Pace& p, std::ostream* out) { *out << "a tap every " << p.tapInterval << " s"; }

class FullWave : public testing::TestWithParam<Pace> {};

// Every cue of a boss level sounds, shots of all three colours on top of the kills, the boss gun, and the boss's
// death and the win or its blow at the queen and the loss; the sum stays under the ceiling however fast the boss is
// tapped, which moves the last shots against the end.
TEST_P(FullWave, TwelveTurretsAndTheBossGunNeverClip) {
    const Pace& pace = GetParam();
    const Heard heard = PlayLevelFive(pace.tapInterval);
    ASSERT_EQ(heard.turrets, kTurrets);
    ASSERT_EQ(heard.won, pace.bossFalls);
    std::vector<const char*> cues{"music", "tap",       "build",    "refused",  "wave",     "shot-red", "shot-purple",
                                  "shot-green", "hit", "raze", "boss-shot", "boss-hit"};
    for (const char* end : pace.bossFalls ? std::vector<const char*>{"boss-death", "win"}
                                          : std::vector<const char*>{"queen-hurt", "lose"})
        cues.push_back(end);
    for (const char* cue : cues) EXPECT_TRUE(heard.audible.count(cue)) << cue << " was never heard";
    std::cout << "[ mix      ] a tap every " << pace.tapInterval << " s: peak " << heard.peak << " ("
              << Dbfs(heard.peak) << " dBFS)\n";
    EXPECT_GT(heard.peak, 0.1f) << "the mix was heard at all";
    EXPECT_LE(heard.peak, kCeiling) << Dbfs(heard.peak) << " dBFS";
}

// Ten and eight taps a second, and the reference player's pace, to which level 5's boss falls; two a second, to
// which it does not.
INSTANTIATE_TEST_SUITE_P(TapPaces, FullWave,
                         testing::Values(Pace{0.1, true}, Pace{0.12, true}, Pace{1.0 / 7, true}, Pace{0.5, false}));

// The sound turned off in the settings menu: the cues go on being played, at no volume, and the music that was
// playing falls silent with them.
TEST(SoundSetting, OffSilencesEveryCueAndTheMusic) {
    const Heard heard = PlayLevelFive(0.12, true);
    EXPECT_TRUE(heard.won);
    for (const char* cue : {"wave", "build", "shot-red", "shot-purple", "shot-green", "hit", "boss-shot", "boss-hit",
                            "boss-death", "win"})
        EXPECT_TRUE(heard.started.count(cue)) << cue << " was not played";
    EXPECT_TRUE(heard.audible.empty()) << *heard.audible.begin() << " was given a volume";
    EXPECT_EQ(heard.peak, 0.0f);
}

}  // namespace
}  // namespace app
