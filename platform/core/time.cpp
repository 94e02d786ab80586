/*
 * Reads the clock and screen size through World::Current() at each call, so nothing is cached here
 * when the current world changes.
 */
#include "platform/core/time.hpp"

#include "platform/core/world.hpp"

namespace engine {

float Time::deltaTime() { return World::Current().clock().deltaTime; }
// A float loses fine steps as game time grows; timeAsDouble keeps them.
float Time::time() { return static_cast<float>(World::Current().clock().time); }
double Time::timeAsDouble() { return World::Current().clock().time; }
std::uint64_t Time::frameCount() { return World::Current().clock().frameCount; }

int Screen::width() { return World::Current().screenSize().x; }
int Screen::height() { return World::Current().screenSize().y; }

}  // namespace engine
