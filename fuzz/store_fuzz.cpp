// Any bytes as the settings file: a refusal says why, and what is read is written back to the same values.
#include "platform/store/settings_map.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto values = engine::SettingsMap::Parse(text, error);
    if (!values) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = values->ToText();
    std::string again;
    const auto reread = engine::SettingsMap::Parse(written, again);
    if (!reread || reread->ToText() != written) std::abort();
    return 0;
}
