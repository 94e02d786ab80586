/*
 * Gives each world one vibrator, held in a subsystem that the first get or set makes. One set
 * while no world exists waits under the next world's serial: set before any world, it goes to
 * world 1 alone.
 */
#include "platform/device/device.hpp"

#include "platform/core/world.hpp"
#include "platform/device/log_vibration.hpp"

namespace engine {
namespace {

ForNextWorld<std::unique_ptr<Vibration>>& Waiting() {
    static ForNextWorld<std::unique_ptr<Vibration>> vibration;
    return vibration;
}

// Keeps the held pointer from being null, since Device::vibration dereferences it unchecked.
std::unique_ptr<Vibration> OrLogging(std::unique_ptr<Vibration> vibration) {
    return vibration ? std::move(vibration) : std::make_unique<LogVibration>();
}

// The world's vibrator, made on the world's first use of it.
struct WorldVibration : Subsystem {
    explicit WorldVibration(World& world) : vibration(OrLogging(Waiting().TakeFor(world))) {}
    std::unique_ptr<Vibration> vibration;
};

}  // namespace

Vibration& Device::vibration() { return vibration(World::Current()); }

Vibration& Device::vibration(World& world) { return *world.Get<WorldVibration>().vibration; }

void Device::SetVibration(std::unique_ptr<Vibration> vibration) {
    if (World::HasCurrent())
        SetVibration(World::Current(), std::move(vibration));
    else
        Waiting().Put(std::move(vibration));
}

void Device::SetVibration(World& world, std::unique_ptr<Vibration> vibration) {
    // The old vibrator is destroyed here, so references got earlier from vibration() must not be
    // kept.
    world.Get<WorldVibration>().vibration = OrLogging(std::move(vibration));
}

}  // namespace engine
