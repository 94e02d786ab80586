// Any bytes as an --input timeline: a refusal names the line, and never carries a raw control byte to the
// terminal.
#include "app/timeline.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto actions = app::ParseTimeline(text, "fuzz.txt", error);
    if (actions) {
        for (std::size_t i = 1; i < actions->size(); ++i)
            if ((*actions)[i].time < (*actions)[i - 1].time) std::abort();  // in time order
        return 0;
    }
    if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
    for (const char c : error) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) std::abort();
    }
    return 0;
}
