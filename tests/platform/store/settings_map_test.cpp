/*
 * Checks which texts SettingsMap accepts as a set of integer settings, and what it says about
 * those it refuses. Parse gives back an optional map and, on a refusal, writes a message into the
 * caller's error string, so the tests look at both. A message is put together from a line number,
 * a field path where there is one, and a reason; the reasons and the opening part are checked by
 * separate tables.
 */
#include "platform/store/settings_map.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace engine {
namespace {

// The empty key is refused but a lone underscore is enough. The accented letter, two bytes in
// UTF-8, is refused as well, so only ASCII letters count.
TEST(SettingsMapTest, KeysAreNamesOfLettersDigitsAndUnderscore) {
    struct Case { const char* key; bool valid; };
    const Case cases[] = {{"level", true}, {"LEVEL_2", true}, {"_", true},      {"", false},
                          {"sound on", false}, {"a.b", false}, {"niveau\xc3\xa9", false}, {"x-y", false}};
    for (const Case& c : cases) EXPECT_EQ(SettingsMap::IsValidKey(c.key), c.valid) << '"' << c.key << '"';
}

TEST(SettingsMapTest, TextRoundTripKeepsEveryValue) {
    SettingsMap values;
    values.Set("level", 7);
    values.Set("money", -40);
    // INT_MIN has no positive counterpart in an int, so reading the digits first and applying the
    // sign afterwards would overflow here.
    values.Set("low", INT_MIN);
    values.Set("high", INT_MAX);
    std::string error;
    const auto parsed = SettingsMap::Parse(values.ToText(), error);
    ASSERT_TRUE(parsed) << error;
    // Each fallback is 0, a value that no key was given, so a lost key cannot pass for a kept one.
    EXPECT_EQ(parsed->Get("level", 0), 7);
    EXPECT_EQ(parsed->Get("money", 0), -40);
    EXPECT_EQ(parsed->Get("low", 0), INT_MIN);
    EXPECT_EQ(parsed->Get("high", 0), INT_MAX);
    EXPECT_FALSE(parsed->Has("sound"));
}

TEST(SettingsMapTest, EmptyObjectIsValidAndEmpty) {
    std::string error;
    const auto parsed = SettingsMap::Parse(" {} \n", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_FALSE(parsed->Has("level"));
}

TEST(SettingsMapTest, DamagedTextSaysWhatIsWrong) {
    struct Case { const char* text; const char* reason; };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"level\": 3", "not valid JSON"},
        {"{\"level\": 3} trailing", "not valid JSON"},
        {"[1, 2]", "top level is an array"},
        {"42", "top level is a number"},
        {"\"level\"", "top level is a string"},
        {"{\"level\": \"3\"}", "key \"level\" is a string"},
        {"{\"level\": 1, \"money\": 2.5}", "key \"money\" is a fraction"},
        {"{\"sound\": true}", "key \"sound\" is a boolean"},
        {"{\"sound\": null}", "key \"sound\" is null"},
        {"{\"sound\": [1]}", "key \"sound\" is an array"},
        {"{\"sound\": {\"on\": 1}}", "key \"sound\" is an object"},
        {"{\"money\": 3000000000}", "key \"money\" is out of the integer range"},
        {"{\"money\": -3000000000}", "key \"money\" is out of the integer range"},
        {"{\"bad key\": 1}", "key \"bad key\" is not a name"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so that a message left by the previous one cannot match.
        std::string error;
        EXPECT_FALSE(SettingsMap::Parse(c.text, error)) << c.text;
        // Searched for anywhere in the message, because the line and field come before the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(SettingsMapTest, EveryFaultStartsWithItsLineAndField) {
    struct Case { const char* text; const char* start; };
    const Case cases[] = {
        {"{\n  \"level\": 3,\n  \"money\": \"x\"\n}", "3: /money: value of key \"money\" is a string"},
        {"{\n  \"level\": 3,\n\n  \"a/b~\": 1\n}", "4: /a~1b~0: key \"a/b~\" is not a name"},
        {"{\"level\":\n  99999999999}", "2: /level: value of key \"level\" is out of the integer range"},
        {"\n\n[1]", "3: the top level is an array"},
        {"{\n\"level\": 3,\n}", "3: not valid JSON: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SettingsMap::Parse(c.text, error)) << c.text;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.text << " gave: " << error;
    }
}

// The JSON parser stops at a NUL byte, so whatever follows one would go unread.
TEST(SettingsMapTest, NothingButWhiteSpaceMayFollowTheObject) {
    using namespace std::string_literals;
    const struct {
        // A std::string with the s suffix keeps its length past a NUL; as a plain C string these
        // bad cases would end at the brace and look good.
        std::string text;
        bool good;
    } cases[] = {
        {"{\"level\": 3}\0garbage"s, false},
        {"{\"level\": 3}\0"s, false},
        {"{\"level\": 3}\n\n \0"s, false},
        {"{\"level\": 3} \n\t\r\n"s, true},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = SettingsMap::Parse(c.text, error);
        EXPECT_EQ(parsed.has_value(), c.good) << c.text.size() << " bytes: " << error;
        if (!c.good) {
            EXPECT_NE(error.find("the text goes on after the object"), std::string::npos) << error;
        }
    }
    std::string error;
    ASSERT_FALSE(SettingsMap::Parse("{\"level\": 3}\n\n\0x"s, error));
    EXPECT_EQ(error.rfind("3: ", 0), 0u) << "the line of the NUL byte: " << error;
}

TEST(SettingsMapTest, AKeyOfARangeHoldsAValueInIt) {
    // Both ends belong to the range: 1 and 1000000 pass, 0 and 1000001 do not. The key money has
    // no range here, so its -5 passes.
    constexpr KeyRange kRanges[] = {{"level", 1, 1000000}};
    const struct {
        const char* text;
        bool good;
    } cases[] = {
        {"{\"level\": 1}", true},         {"{\"level\": 1000000}", true}, {"{\"level\": 0}", false},
        {"{\"level\": 1000001}", false},   {"{\"level\": -5}", false},     {"{\"money\": -5}", true},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(SettingsMap::Parse(c.text, error, kRanges).has_value(), c.good) << c.text << ": " << error;
        if (!c.good) {
            EXPECT_NE(error.find("outside 1 to 1000000"), std::string::npos) << error;
        }
    }
}

TEST(SettingsMapTest, JsonErrorsGiveTheirPlace) {
    std::string error;
    ASSERT_FALSE(SettingsMap::Parse("{\n\"level\": 3,\n}", error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
