// Which kind of device the program runs on; the game treats phones differently.
#pragma once

#include <optional>

namespace engine {

enum class PlatformKind { Desktop, Web, Android, IPhone };

// The platform this program was built for, unless a test has set an override on the current world.
PlatformKind CurrentPlatform();
// Tests play as another platform with a value and go back to the real one with nullopt. Set while no
// world exists, the override waits for the next world made.
void SetPlatformOverride(std::optional<PlatformKind> kind);

}  // namespace engine
