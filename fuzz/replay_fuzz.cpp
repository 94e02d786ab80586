// Any bytes as a replay file: a refusal names the file and never carries a raw control byte to the terminal; a
// run that is read back has one end for each of its levels, and its inputs in order.
#include "app/replay_file.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto run = app::ParseRecordedRun(text, "fuzz.replay", error);
    if (run) {
        if (static_cast<int>(run->ends.size()) != run->options.levels) std::abort();
        for (std::size_t i = 1; i < run->inputs.size(); ++i)
            if (run->inputs[i].run < run->inputs[i - 1].run) std::abort();
        return 0;
    }
    if (error.rfind("fuzz.replay:", 0) != 0) std::abort();
    for (const char c : error) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) std::abort();
    }
    return 0;
}
