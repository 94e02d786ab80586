/*
 * Events wait in a queue until Sample turns them, oldest first, into one frame's state. Press,
 * release, cancel and key flags last a single frame, while the held flag and the position carry
 * over. The static Input calls read that state from the current World.
 */
#include "platform/core/input.hpp"

#include <algorithm>
#include <array>

#include "platform/core/world.hpp"

namespace engine {
namespace {

// Indexed by Key's value, so the order must match the enum; a forgotten name would still compile,
// as an empty entry.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "space", "a", "escape", "f11", "enter", "p"};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

// Key::Count has no name: at() throws std::out_of_range for it.
std::string_view KeyName(Key key) { return kKeyNames.at(static_cast<std::size_t>(key)); }

// Key::Count is only a filler here; Sample reads the key of KeyDown events alone.
void InputState::QueuePointerDown(glm::vec2 position) { queue_.push_back({Kind::Down, position, Key::Count}); }
void InputState::QueuePointerUp(glm::vec2 position) { queue_.push_back({Kind::Up, position, Key::Count}); }
void InputState::QueuePointerCancel() { queue_.push_back({Kind::Cancel, {}, Key::Count}); }
void InputState::QueuePointerMove(glm::vec2 position) { queue_.push_back({Kind::Move, position, Key::Count}); }
void InputState::QueueKeyDown(Key key) { queue_.push_back({Kind::KeyDown, {}, key}); }

void InputState::Sample() {
    pointerDown_ = pointerUp_ = pointerCancelled_ = false;
    std::fill(keys_.begin(), keys_.end(), false);
    while (!queue_.empty()) {
        const Event e = queue_.front();
        const bool transition = e.kind == Kind::Down || e.kind == Kind::Up || e.kind == Kind::Cancel;
        // Breaking leaves this event and those behind it queued in order: Down, Move, Up, KeyDown
        // gives Down and Move now, Up and KeyDown next frame.
        if (transition && (pointerDown_ || pointerUp_)) break;  // one press or release a frame
        queue_.pop_front();
        switch (e.kind) {
            case Kind::Down:
                pointerPosition_ = e.position;
                // A second Down while held only moves the pointer.
                if (!pointerHeld_) pointerDown_ = pointerHeld_ = true;
                break;
            case Kind::Up:
                pointerPosition_ = e.position;
                if (pointerHeld_) {
                    pointerUp_ = true;
                    pointerHeld_ = false;
                }
                break;
            case Kind::Cancel:
                if (pointerHeld_) {
                    // A cancel also counts as a release, so code watching pointerUp sees the hold
                    // end.
                    pointerUp_ = pointerCancelled_ = true;
                    pointerHeld_ = false;
                }
                break;
            case Kind::Move: pointerPosition_ = e.position; break;
            case Kind::KeyDown: keys_[static_cast<std::size_t>(e.key)] = true; break;
        }
    }
}

bool InputState::keyDown(Key key) const { return keys_[static_cast<std::size_t>(key)]; }

bool Input::GetPointerDown() { return World::Current().input().pointerDown(); }
bool Input::GetPointer() { return World::Current().input().pointerHeld(); }
bool Input::GetPointerUp() { return World::Current().input().pointerUp(); }
glm::vec2 Input::pointerPosition() { return World::Current().input().pointerPosition(); }
bool Input::GetKeyDown(Key key) { return World::Current().input().keyDown(key); }

}  // namespace engine
