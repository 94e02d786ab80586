// Any bytes as the settings file, read as is and with the game's ranges: a refusal says why, and what is read is
// written back to the same values.
#include "platform/store/settings_map.hpp"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr engine::KeyRange kGameRanges[] = {{"level", 1, 1000000}, {"money", 0, std::numeric_limits<int>::max()}};

void ReadBack(std::string_view text, std::span<const engine::KeyRange> ranges) {
    std::string error;
    const auto values = engine::SettingsMap::Parse(text, error, ranges);
    if (!values) {
        if (error.empty()) std::abort();
        return;
    }
    const std::string written = values->ToText();
    std::string again;
    const auto reread = engine::SettingsMap::Parse(written, again, ranges);
    if (!reread || reread->ToText() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadBack(text, {});
    ReadBack(text, kGameRanges);
    return 0;
}
