// Pointer and key state for the current frame, fed by the backend between frames.
#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class Key { Space, A, Escape, F11, Enter, P, Count };

// Key names as the command line and settings spell them ("space", "a", ...).
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class InputState {
public:
    // Screen pixels, origin at the bottom-left corner, y up.
    void QueuePointerDown(glm::vec2 position);
    void QueuePointerUp(glm::vec2 position);
    // The system took the pointer away (a touch cancelled by a system gesture): it is released where it last was,
    // and the release presses nothing.
    void QueuePointerCancel();
    void QueuePointerMove(glm::vec2 position);
    void QueueKeyDown(Key key);

    // Frame stage 1: takes the queued events into this frame's state. A press and a release
    // never land in the same frame: the release waits for the next one, so a tap is always seen.
    void Sample();

    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    // This frame's release was a cancel.
    bool pointerCancelled() const { return pointerCancelled_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool keyDown(Key key) const;

private:
    enum class Kind { Down, Up, Cancel, Move, KeyDown };
    struct Event {
        Kind kind;
        glm::vec2 position;
        Key key;
    };
    std::deque<Event> queue_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool pointerCancelled_ = false;
    glm::vec2 pointerPosition_{0};
    std::vector<bool> keys_ = std::vector<bool>(static_cast<std::size_t>(Key::Count), false);
};

class Input {
public:
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static glm::vec2 pointerPosition();
    static bool GetKeyDown(Key key);
};

}  // namespace engine
