#include "platform/backend/web/web_window.hpp"

#include <algorithm>

#include <emscripten/html5.h>

#include <cmath>

#include "platform/core/log.hpp"

// Emscripten's OpenAL plays through Web Audio contexts; they run or stand still with the page.
// clang-format off
EM_JS(void, hueward_run_sound, (int running), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var audio = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (!audio) continue;
        if (running && audio.state !== "running") audio.resume();
        if (!running && audio.state === "running") audio.suspend();
    }
});
// clang-format on

namespace engine {
namespace {

// The pointer is the one the constructor registers with the callbacks, so the window must stay at
// its address while they are attached.
WebWindow& From(void* userData) { return *static_cast<WebWindow*>(userData); }

glm::vec2 TargetPosition(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// An event also lists touches that did not change, so the flag and the identifier must both match.
// The result points into the event and is good only during the callback; nullptr means another
// finger caused it.
const EmscriptenTouchPoint* FindTouch(const EmscriptenTouchEvent& event, long identifier) {
    for (int i = 0; i < event.numTouches; ++i)
        if (event.touches[i].isChanged && event.touches[i].identifier == identifier) return &event.touches[i];
    return nullptr;
}

EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* event, void* userData) {
    WebWindow& window = From(userData);
    // Further fingers, and touches while the mouse button is held, are swallowed without becoming
    // input.
    if (window.primaryTouch || window.mouseDown) return EM_TRUE;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        window.primaryTouch = touch.identifier;
        window.PointerDown(TargetPosition(touch.targetX, touch.targetY));
        break;
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnTouchMove(int, const EmscriptenTouchEvent* event, void* userData) {
    WebWindow& window = From(userData);
    if (!window.primaryTouch) return EM_TRUE;
    if (const EmscriptenTouchPoint* touch = FindTouch(*event, *window.primaryTouch))
        window.PointerMove(TargetPosition(touch->targetX, touch->targetY));
    return EM_TRUE;
}

EM_BOOL OnTouchEnd(int, const EmscriptenTouchEvent* event, void* userData) {
    WebWindow& window = From(userData);
    // This comes before the check for the primary touch, so lifting any finger can unlock sound.
    // Cancelled touches arrive here too.
    window.Gesture();
    if (!window.primaryTouch) return EM_TRUE;
    if (const EmscriptenTouchPoint* touch = FindTouch(*event, *window.primaryTouch)) {
        // Frees the place for the next finger that lands; one already resting on the canvas does
        // not take over, since OnTouchStart looks at changed touches only.
        window.primaryTouch.reset();
        window.PointerUp(TargetPosition(touch->targetX, touch->targetY));
    }
    return EM_TRUE;
}

// The system took the touch (a swipe from the screen's edge, an incoming call): the pointer goes up and presses
// nothing. A cancel cannot itself be cancelled, so the browser is left to handle it.
EM_BOOL OnTouchCancel(int, const EmscriptenTouchEvent* event, void* userData) {
    WebWindow& window = From(userData);
    if (window.primaryTouch && FindTouch(*event, *window.primaryTouch)) {
        window.primaryTouch.reset();
        window.PointerCancel();
    }
    return EM_FALSE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* userData) {
    WebWindow& window = From(userData);
    if (event->button != 0 || window.primaryTouch) return EM_FALSE;
    // A button released outside the canvas sent no release here; this press ends that one first.
    if (window.mouseDown) window.PointerUp(TargetPosition(event->targetX, event->targetY));
    window.mouseDown = true;
    window.PointerDown(TargetPosition(event->targetX, event->targetY));
    return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* userData) {
    WebWindow& window = From(userData);
    // Moves are passed on with no button held as well, but not during a touch, where they would
    // pull the pointer away from the finger.
    if (!window.primaryTouch) window.PointerMove(TargetPosition(event->targetX, event->targetY));
    return EM_FALSE;
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void* userData) {
    WebWindow& window = From(userData);
    window.Gesture();
    if (event->button != 0 || !window.mouseDown) return EM_FALSE;
    window.mouseDown = false;
    window.PointerUp(TargetPosition(event->targetX, event->targetY));
    return EM_TRUE;
}

// Browsers report keys by name; the game listens to these.
std::optional<Key> KeyOfEvent(const EmscriptenKeyboardEvent& event) {
    const std::string_view key = event.key;
    if (key == " ") return Key::Space;
    if (key == "a" || key == "A") return Key::A;
    if (key == "Enter") return Key::Enter;
    if (key == "p" || key == "P") return Key::P;
    return std::nullopt;  // Escape asks to quit on the desktop; a page has nothing to quit
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* userData) {
    WebWindow& window = From(userData);
    window.Gesture();
    // Repeats from a held key are dropped, so one press queues one key down. Returning EM_FALSE
    // leaves the key to the page.
    if (event->repeat) return EM_FALSE;
    const std::optional<Key> key = KeyOfEvent(*event);
    if (!key) return EM_FALSE;
    window.KeyDown(*key);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    From(userData).SetHidden(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebWindow::WebWindow(World& world, std::string canvasSelector) : world_(world), canvas_(std::move(canvasSelector)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context_ <= 0) {
        attributes.antialias = EM_FALSE;
        context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    }
    if (context_ <= 0) {
        Log::Error("window: the browser gives no WebGL 2 context");
        context_ = 0;
        return;
    }
    emscripten_webgl_make_context_current(context_);

    const char* canvas = canvas_.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouchStart);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouchMove);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouchEnd);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouchCancel);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouseDown);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouseMove);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, OnMouseUp);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);

    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden != 0;
    UpdateSize();
}

WebWindow::~WebWindow() {
    if (!context_) return;
    // The listeners hold this window's address, so they must go before it does. The call removes
    // every listener set through Emscripten's HTML5 interface, including those of other code.
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
}

void WebWindow::PollEvents() {
    if (context_) UpdateSize();
}

void WebWindow::PointerDown(glm::vec2 cssPosition) { world_.input().QueuePointerDown(ToScreenPixels(cssPosition)); }
void WebWindow::PointerMove(glm::vec2 cssPosition) { world_.input().QueuePointerMove(ToScreenPixels(cssPosition)); }
void WebWindow::PointerUp(glm::vec2 cssPosition) { world_.input().QueuePointerUp(ToScreenPixels(cssPosition)); }
void WebWindow::PointerCancel() { world_.input().QueuePointerCancel(); }
void WebWindow::KeyDown(Key key) { world_.input().QueueKeyDown(key); }

// Browsers hold back sound until the user acts, so the first gesture starts it. If the page is
// hidden then, the flag alone is set and SetHidden starts the sound when the page is shown.
void WebWindow::Gesture() {
    if (soundAllowed_) return;
    soundAllowed_ = true;
    if (!hidden_) hueward_run_sound(1);
}

void WebWindow::SetHidden(bool hidden) {
    hidden_ = hidden;
    // Showing the page again does not clear this, so a spell in the background can still be
    // noticed afterwards.
    if (hidden) wasHidden_ = true;
    if (soundAllowed_) hueward_run_sound(hidden ? 0 : 1);
}

// With a ratio of 2 and a height of 1600 pixels, the CSS position (10, 100) becomes (20, 1600 -
// 200) = (20, 1400).
glm::vec2 WebWindow::ToScreenPixels(glm::vec2 cssPosition) const {
    return {cssPosition.x * static_cast<float>(pixelRatio_),
            static_cast<float>(size_.y) - cssPosition.y * static_cast<float>(pixelRatio_)};
}

// The canvas's drawing buffer follows its CSS size (the page lays it out) at the device's pixel ratio, but at most
// two pixels a CSS pixel: a phone of three draws more than twice the pixels for a picture that looks the same, and the
// browser scales the buffer up to the screen.
void WebWindow::UpdateSize() {
    constexpr double kMostPixelRatio = 2;
    double cssWidth = 0;
    double cssHeight = 0;
    if (emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    pixelRatio_ = std::min(emscripten_get_device_pixel_ratio(), kMostPixelRatio);
    const glm::ivec2 size{static_cast<int>(std::lround(cssWidth * pixelRatio_)),
                          static_cast<int>(std::lround(cssHeight * pixelRatio_))};
    if (size.x <= 0 || size.y <= 0) return;
    if (size != size_) {
        emscripten_set_canvas_element_size(canvas_.c_str(), size.x, size.y);
        size_ = size;
    }
    world_.SetScreenSize(size_);
}

}  // namespace engine
