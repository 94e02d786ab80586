// Any bytes as a level layout: the parser refuses what is wrong with a message, and never crashes or hangs.
#include "content/layouts/layout.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Level 1 wants the tutorial hint and the others refuse it, so both kinds of file are read.
    for (const int number : {1, 3}) {
        content::LayoutError error;
        const auto layout = content::ParseLayout(text, number, error);
        if (!layout && error.reason.empty()) std::abort();  // a refusal always says why
    }
    return 0;
}
