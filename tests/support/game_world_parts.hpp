// For tests of game components: what their small worlds are set up with.
#pragma once

#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_vibration.hpp"

// An inactive object that holds the managers, so that they wake only when a test says.
inline engine::GameObject& Managers(engine::World& world) {
    engine::GameObject& object = world.CreateObject("Managers");
    object.SetActive(false);
    return object;
}

// A vibrator that keeps every buzz, installed as the device's.
inline engine::RecordingVibration& InstallVibration() {
    auto vibration = std::make_unique<engine::RecordingVibration>();
    engine::RecordingVibration& installed = *vibration;
    engine::Device::SetVibration(std::move(vibration));
    return installed;
}
