/*
 * Answers with the current world's override if it has one, else with the kind the compiler's
 * macros fix at build time. The override lives in a subsystem and ends with its world; one set
 * before the world exists is taken when that subsystem is made.
 */
#include "platform/device/platform_kind.hpp"

#include "platform/core/world.hpp"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {
namespace {

constexpr PlatformKind BuiltFor() {
#if defined(__EMSCRIPTEN__)
    return PlatformKind::Web;
#elif defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    // Apple's header defines TARGET_OS_IPHONE as 0 on a Mac, so its value is tested and Macs fall
    // to Desktop.
    return PlatformKind::IPhone;
#else
    return PlatformKind::Desktop;
#endif
}

ForNextWorld<std::optional<PlatformKind>>& Waiting() {
    static ForNextWorld<std::optional<PlatformKind>> kind;
    return kind;
}

// The platform a world plays as, made on the world's first question.
struct WorldPlatform : Subsystem {
    explicit WorldPlatform(World& world) : override(Waiting().TakeFor(world)) {}
    std::optional<PlatformKind> override;
};

}  // namespace

PlatformKind CurrentPlatform() { return World::Current().Get<WorldPlatform>().override.value_or(BuiltFor()); }

void SetPlatformOverride(std::optional<PlatformKind> kind) {
    if (World::HasCurrent())
        World::Current().Get<WorldPlatform>().override = kind;
    else
        Waiting().Put(kind);
}

}  // namespace engine
