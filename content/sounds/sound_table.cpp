/*
 * Turns the embedded JSON table into sounds with their clips ready. LoadSoundTable fetches the
 * text and passes it to ParseSoundTable, which checks each row, reads its optional settings,
 * parses its recipe and synthesises the clip on the spot. A row that fails at any step is skipped,
 * while a fault in the outer shape gives an empty table.
 */
#include "content/sounds/sound_table.hpp"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/layouts/embedded_resources.hpp"
#include "platform/audio/sound_recipe.hpp"
#include "platform/audio/synthesiser.hpp"
#include "platform/core/log.hpp"

namespace content {
namespace {

constexpr const char* kFile = "sounds.json";

// A missing key counts as success and leaves out at its default; a value that cannot be converted
// is logged and returns false.
template <class T>
bool Read(const nlohmann::json& row, const char* key, T& out, const std::string& where) {
    const auto found = row.find(key);
    if (found == row.end()) return true;
    try {
        out = found->get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        engine::Log::Error(where, ".", key, ": expected a ", std::is_same_v<T, bool> ? "true or false" : "number");
        return false;
    }
}

}  // namespace

std::vector<Sound> ParseSoundTable(std::string_view text, std::string_view where) {
    std::vector<Sound> table;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("sounds") || !json["sounds"].is_array()) {
        engine::Log::Error(where, ": expected an object with an array \"sounds\"");
        return table;
    }
    const auto& rows = json["sounds"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The location grows as it is passed down: a bad volume in the third row is logged as
        // "resources/sounds.json: sounds[2].volume: expected a number".
        const std::string at = std::string(where) + ": sounds[" + std::to_string(i) + "]";
        const nlohmann::json& row = rows[i];
        if (!row.is_object() || !row.contains("name") || !row["name"].is_string() || !row.contains("recipe")) {
            engine::Log::Error(at, ": expected an object with a \"name\" and a \"recipe\"");
            continue;
        }
        Sound sound;
        sound.name = row["name"].get<std::string>();
        if (!Read(row, "volume", sound.volume, at) || !Read(row, "pitch", sound.pitch, at) ||
            !Read(row, "loop", sound.loop, at) || !Read(row, "playOnAwake", sound.playOnAwake, at))
            continue;
        nlohmann::json recipe = row["recipe"];
        // A recipe without a name of its own borrows the row's; this is done on a copy, as the
        // parsed table is const.
        if (recipe.is_object() && !recipe.contains("name")) recipe["name"] = sound.name;
        const auto parsed = engine::ParseSoundRecipe(recipe, at + ".recipe");
        if (!parsed) continue;
        auto clip = std::make_shared<engine::AudioClip>(engine::Synthesise(*parsed));
        sound.clip = std::move(clip);
        table.push_back(std::move(sound));
    }
    return table;
}

std::vector<Sound> LoadSoundTable() {
    const auto text = EmbeddedResource(kFile);
    if (!text) {
        engine::Log::Error("resources/", kFile, " is not built into the program; the game runs without sounds");
        return {};
    }
    return ParseSoundTable(*text, std::string("resources/") + kFile);
}

}  // namespace content
