#include "platform/core/assert.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/core/log.hpp"

namespace engine {

bool AssertFailed(const char* condition, const char* file, int line, bool stop) {
    Log::Error("assertion failed: ", condition, " at ", file, ":", line);
    if (stop) {
        // A stop must say why even when the log is quiet.
        if (!Log::Enabled(LogLevel::Error))
            std::fprintf(stderr, "hueward: error: assertion failed: %s at %s:%d\n", condition, file, line);
        std::abort();
    }
    return false;
}

}  // namespace engine
