/*
 * Passes scripted steps and input on to a World it holds by reference, so the world must outlive
 * it.
 */
#include "platform/backend/headless/headless_backend.hpp"

#include "platform/core/time.hpp"

namespace engine {

HeadlessBackend::HeadlessBackend(World& world, float frameTime, glm::ivec2 screen)
    : world_(world), frameTime_(frameTime) {
    world_.SetScreenSize(screen);
}

void HeadlessBackend::Step() { world_.Frame(frameTime_); }
void HeadlessBackend::Step(float deltaTime) { world_.Frame(deltaTime); }

void HeadlessBackend::RunFor(float seconds) {
    // The tolerance keeps a sum of frame times that rounding leaves just short of the end from
    // costing one more frame.
    const double end = world_.clock().time + seconds - kTimeTolerance;
    while (world_.clock().time < end) Step();
}

void HeadlessBackend::Tap(glm::vec2 screen) {
    world_.input().QueuePointerDown(screen);
    world_.input().QueuePointerUp(screen);
}

void HeadlessBackend::PressKey(Key key) { world_.input().QueueKeyDown(key); }

}  // namespace engine
