// A world with a memory store, a recording vibrator and a scene that brings the two long-lived managers,
// a LevelManager and whatever a test adds.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/haptic.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/device/platform_kind.hpp"
#include "platform/device/recording_vibration.hpp"
#include "tests/support/world_memory_store.hpp"

// Runs an action once from its Update, as game code calls the operations it tests, and goes.
class FrameAction : public engine::Component {
public:
    std::function<void()> action;

    void Update() override {
        if (action) std::exchange(action, nullptr)();
        engine::Destroy(gameObject());
    }
};

class FlowTest : public testing::Test {
protected:
    FlowTest() {
        auto recording = std::make_unique<engine::RecordingVibration>();
        vibration = recording.get();
        engine::Device::SetVibration(std::move(recording));
        engine::SetPlatformOverride(engine::PlatformKind::Desktop);
        Haptic::ResetBridge();
        world.AddScene("level", [this](engine::World& w) { BuildScene(w); });
        world.AddScene("other", [](engine::World& w) { w.CreateObject("OtherScene"); });
    }

    // Builds the scene (the first time, or again after a reload) and runs the frame that starts it.
    void Load() {
        world.LoadSceneNow(0);
        backend.Step();
    }

    // Calls the action inside the next frame and returns after that frame: tweens it starts move from
    // the frame after, so RunFor(t) then advances them by exactly t.
    void InFrame(std::function<void()> action) {
        world.CreateObject("FrameAction").AddComponent<FrameAction>().action = std::move(action);
        backend.Step();
    }

    // Past the end of something that takes seconds: its last frame and one more.
    void Past(float seconds) { backend.RunFor(seconds + backend.frameTime()); }

    void BuildScene(engine::World& w) {
        w.CreateObject("DataManager").AddComponent<DataManager>();
        GameManager& game = w.CreateObject("GameManager").AddComponent<GameManager>();
        game.level = presetLevel;
        game.stickMan = stickMan;
        if (withLevel) w.CreateObject("LevelManager").AddComponent<LevelManager>();
        if (addToScene) addToScene(w);
    }

    // What the next build of the scene brings.
    int presetLevel = -1;
    bool stickMan = false;
    bool withLevel = true;
    std::function<void(engine::World&)> addToScene;

    engine::World world;
    WorldMemoryStore store{world};
    engine::RecordingVibration* vibration = nullptr;
    engine::HeadlessBackend backend{world};
};
