// A world with the headless backend and one canvas on a 1080 x 1920 screen (one pixel a canvas unit),
// and helpers that build elements the way content does.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size, float tolerance = 1e-3f) {
    ExpectNear(actual.min, min, tolerance);
    ExpectNear(actual.size, size, tolerance);
}

class UiFixture : public testing::Test {
protected:
    UiFixture() : backend(world, HeadlessBackend::kDefaultFrameTime, {1080, 1920}) {}

    // An element with both anchors at anchor, pivot at its centre, of the given size at the given anchored position.
    RectTransform& Element(const std::string& name, Transform& parent, glm::vec2 position = {0, 0},
                           glm::vec2 size = {100, 100}, glm::vec2 anchor = {0.5f, 0.5f}) {
        GameObject& object = world.CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    RectTransform& Element(const std::string& name, glm::vec2 position = {0, 0}, glm::vec2 size = {100, 100}) {
        return Element(name, canvasObject.transform(), position, size);
    }

    // A button that counts its clicks.
    Button& MakeButton(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size, int& clicks) {
        Button& button = Element(name, parent, position, size).gameObject().AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    Button& MakeButton(const std::string& name, glm::vec2 position, glm::vec2 size, int& clicks) {
        return MakeButton(name, canvasObject.transform(), position, size, clicks);
    }

    // A full tap at a screen point: down in one frame, up in the next.
    void TapAt(glm::vec2 point) {
        backend.Tap(point);
        backend.Step();
        backend.Step();
    }

    World world;
    HeadlessBackend backend;
    GameObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    UiSystem& ui = world.Get<UiSystem>();
};

}  // namespace engine
