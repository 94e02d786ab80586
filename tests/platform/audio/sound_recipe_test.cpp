/*
 * Feeds JSON to ParseSoundRecipe and checks both outcomes: a filled recipe, or an empty optional
 * with one log line. That line starts with the origin text passed as the second argument, followed
 * by the path of the field at fault and what is wrong with it. The first test covers fields given
 * and left out; the second is a table of faulty recipes with the exact message for each.
 */
#include "platform/audio/sound_recipe.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace engine {
namespace {

TEST(SoundRecipe, ReadsEveryFieldWithDefaultsForTheRest) {
    // The first segment gives each field except start, the second leaves out endFrequency, attack,
    // decay and volume, so the two together show values read and values filled in.
    const auto json = nlohmann::json::parse(R"({
        "name": "shoot", "sampleRate": 44100, "volume": 0.5,
        "segments": [
            {"waveform": "square", "startFrequency": 880, "endFrequency": 220, "duration": 0.12,
             "attack": 0.002, "decay": 0.08, "volume": 0.7},
            {"waveform": "noise", "startFrequency": 4000, "duration": 0.3, "start": 0.05}
        ]})");
    const auto recipe = ParseSoundRecipe(json, "sounds.json: shoot");
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->name, "shoot");
    EXPECT_EQ(recipe->sampleRate, 44100);
    EXPECT_FLOAT_EQ(recipe->volume, 0.5f);
    ASSERT_EQ(recipe->segments.size(), 2u);
    const SoundSegment& a = recipe->segments[0];
    EXPECT_EQ(a.waveform, Waveform::Square);
    EXPECT_FLOAT_EQ(a.startFrequency, 880.0f);
    EXPECT_FLOAT_EQ(a.endFrequency, 220.0f);
    EXPECT_FLOAT_EQ(a.duration, 0.12f);
    EXPECT_FLOAT_EQ(a.attack, 0.002f);
    EXPECT_FLOAT_EQ(a.decay, 0.08f);
    EXPECT_FLOAT_EQ(a.volume, 0.7f);
    // A missing start stays empty instead of becoming 0, because a start of 0 is a real position:
    // the beginning of the sound.
    EXPECT_FALSE(a.start.has_value());
    const SoundSegment& b = recipe->segments[1];
    EXPECT_EQ(b.waveform, Waveform::Noise);
    // Without an endFrequency the pitch holds still: the end takes over the start's 4000 Hz, not a
    // fixed default.
    EXPECT_FLOAT_EQ(b.endFrequency, 4000.0f);
    ASSERT_TRUE(b.start.has_value());
    EXPECT_FLOAT_EQ(*b.start, 0.05f);
    // Compared with a default-made segment, so that changing the default does not break the test.
    EXPECT_FLOAT_EQ(b.attack, SoundSegment{}.attack);
}

TEST(SoundRecipe, FaultsNameTheFieldAndWhatIsWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Some cases hold two faults and so fix the order of the checks: the misspelt "sampelRate",
    // the fractional sample rate and the numeric name each come with an empty segment list, yet
    // the list is not what gets reported. Range faults such as sampleRate 100 come with a sound
    // segment list instead. List positions in the paths count from 0, so "segments[1]" is the
    // second segment.
    const Case cases[] = {
        {R"([])", "recipe: expected an object"},
        {R"({"name": "x"})", "segments: is missing"},
        {R"({"segments": {}})", "segments: expected a list, got object"},
        {R"({"segments": []})", "segments: must hold at least one segment"},
        {R"({"segments": [1]})", "segments[0]: expected an object"},
        {R"({"sampelRate": 8000, "segments": []})", "sampelRate: is not a field of a recipe"},
        {R"({"sampleRate": 22050.5, "segments": []})", "sampleRate: expected a whole number, got 22050.5"},
        {R"({"sampleRate": 100, "segments": [{"waveform": "sine", "duration": 1}]})",
         "sampleRate: must be from 8000 to 96000, got 100"},
        {R"({"name": 3, "segments": []})", "name: expected text, got number"},
        {R"({"volume": 2, "segments": [{"waveform": "sine", "duration": 1}]})", "volume: must be from 0 to 1, got 2"},
        {R"({"segments": [{"duration": 1}]})", "segments[0].waveform: is missing"},
        {R"({"segments": [{"waveform": "sqare", "duration": 1}]})",
         "segments[0].waveform: expected one of sine, square, triangle, saw, noise; got \"sqare\""},
        {R"({"segments": [{"waveform": "sine"}]})", "segments[0].duration: is missing"},
        {R"({"segments": [{"waveform": "sine", "duration": 1}, {"waveform": "saw", "duration": "long"}]})",
         "segments[1].duration: expected a number, got string"},
        {R"({"segments": [{"waveform": "sine", "duration": -1}]})",
         "segments[0].duration: must be from 0 (not included) to 10 seconds, got -1"},
        {R"({"segments": [{"waveform": "sine", "duration": 1, "atack": 0.1}]})",
         "segments[0].atack: is not a field of a segment"},
        {R"({"segments": [{"waveform": "sine", "duration": 1, "startFrequency": 0}]})",
         "segments[0].startFrequency: must be from 0 (not included) to 20000 hertz, got 0"},
        {R"({"segments": [{"waveform": "sine", "duration": 1, "start": true}]})",
         "segments[0].start: expected a number, got boolean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The capture is started anew for each case, so that a line from one cannot be counted in
        // the next.
        Log::StartCapture();
        const auto recipe = ParseSoundRecipe(nlohmann::json::parse(c.json), "sounds.json: shoot");
        const auto lines = Log::StopCapture();
        EXPECT_FALSE(recipe.has_value());
        // Exactly one line: parsing reports a single fault for a recipe, even where there are
        // more.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("sounds.json: shoot: ") + c.message);
    }
}

}  // namespace
}  // namespace engine
