/*
 * Loads the shipped sound table and a hand-written one, and checks which rows come out and what
 * was logged on the way. Each load runs between StartCapture and StopCapture, so the captured
 * lines show whether a row was refused. A bad row must cost only itself, and text that is not JSON
 * gives an empty table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/sounds/sound_table.hpp"
#include "platform/core/log.hpp"

namespace {

TEST(SoundTable, EveryShippedSoundSynthesises) {
    engine::Log::StartCapture();
    const auto table = content::LoadSoundTable();
    EXPECT_TRUE(engine::Log::StopCapture().empty());
    for (const char* name : {"tap", "build", "raze", "shot-red", "shot-purple", "shot-green", "hit", "queen-hurt",
                             "boss-shot", "win", "lose", "music"}) {
        SCOPED_TRACE(name);
        const auto row = std::find_if(table.begin(), table.end(), [&](const Sound& s) { return s.name == name; });
        // Fatal checks, because the row and then its clip are dereferenced below.
        ASSERT_NE(table.end(), row);
        ASSERT_TRUE(row->clip);
        EXPECT_GT(row->clip->Length(), 0.03f);
        EXPECT_GT(row->volume, 0);
    }
    const auto music = std::find_if(table.begin(), table.end(), [](const Sound& s) { return s.name == "music"; });
    EXPECT_TRUE(music->loop && music->playOnAwake);
    EXPECT_LT(music->volume, 0.3f) << "the music stays quiet under the effects";
}

TEST(SoundTable, AFaultyRowIsNamedAndTheOthersStay) {
    const char* text = R"({"sounds": [
        {"name": "ok", "recipe": {"segments": [{"waveform": "sine", "duration": 0.1}]}},
        {"name": "bad volume", "volume": "loud", "recipe": {"segments": []}},
        {"name": "bad recipe", "recipe": {"segments": [{"waveform": "kazoo"}]}},
        {"recipe": {}}
    ]})";
    engine::Log::StartCapture();
    const auto table = content::ParseSoundTable(text, "test.json");
    const auto lines = engine::Log::StopCapture();
    ASSERT_EQ(1u, table.size());
    EXPECT_EQ("ok", table[0].name);
    // Three faulty rows give three lines, in table order. The last row has no name, so the index
    // in the message is what identifies it.
    ASSERT_EQ(3u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("test.json: sounds[1].volume"));
    EXPECT_NE(std::string::npos, lines[1].find("test.json: sounds[2].recipe"));
    EXPECT_NE(std::string::npos, lines[2].find("test.json: sounds[3]"));

    engine::Log::StartCapture();
    EXPECT_TRUE(content::ParseSoundTable("not json", "broken.json").empty());
    // at(0) throws when nothing was logged, which fails the test too.
    EXPECT_NE(std::string::npos, engine::Log::StopCapture().at(0).find("broken.json"));
}

}  // namespace
