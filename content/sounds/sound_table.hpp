// The game's sound table: every clip synthesised from its recipe in resources/sounds.json.
#pragma once

#include <string_view>
#include <vector>

#include "game/services/sound.hpp"

namespace content {

// The rows of the table in file order. A faulty row is reported (file, row, field) and left out; the rest play.
std::vector<Sound> LoadSoundTable();
// The same from a JSON text, for tests; where names it in log lines.
std::vector<Sound> ParseSoundTable(std::string_view text, std::string_view where);

}  // namespace content
