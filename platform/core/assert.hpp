// HUEWARD_ASSERT(condition): for links and states that only a programmer's or a content mistake can break.
// A failed one logs the condition with its file and line; debug builds (dev, asan) then stop, release builds
// go on. It gives back the condition, so the caller recovers: if (!HUEWARD_ASSERT(target)) return;
#pragma once

namespace engine {

// Logs the failed condition; stops the program when `stop` is set. Always false.
bool AssertFailed(const char* condition, const char* file, int line, bool stop);

}  // namespace engine

#ifdef NDEBUG
#define HUEWARD_ASSERT_STOPS false
#else
#define HUEWARD_ASSERT_STOPS true
#endif

#define HUEWARD_ASSERT(condition) \
    (static_cast<bool>(condition) || ::engine::AssertFailed(#condition, __FILE__, __LINE__, HUEWARD_ASSERT_STOPS))
