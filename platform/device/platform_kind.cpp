#include "platform/device/platform_kind.hpp"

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
    return PlatformKind::IPhone;
#else
    return PlatformKind::Desktop;
#endif
}

std::optional<PlatformKind>& Override() {
    static std::optional<PlatformKind> kind;
    return kind;
}

}  // namespace

PlatformKind CurrentPlatform() { return Override().value_or(BuiltFor()); }

void SetPlatformOverride(std::optional<PlatformKind> kind) { Override() = kind; }

}  // namespace engine
