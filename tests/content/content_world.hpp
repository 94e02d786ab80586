// The main scene in a headless world with a fresh memory store and a recording vibrator, as the game starts it.
#pragma once

#include "content/content.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_vibration.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/storage.hpp"

struct ContentWorld {
    explicit ContentWorld(const content::ContentOptions& options = {}) {
        engine::Storage::SetStore(std::make_unique<engine::MemoryStore>());
        engine::Device::SetVibration(std::make_unique<engine::RecordingVibration>());
        loaded = content::RegisterContent(world, options);
        world.LoadSceneNow(0);
    }
    ~ContentWorld() {
        engine::Device::SetVibration(nullptr);
        engine::Storage::SetStore(nullptr);
    }
    ContentWorld(const ContentWorld&) = delete;
    ContentWorld& operator=(const ContentWorld&) = delete;

    engine::World world;
    engine::HeadlessBackend backend{world};
    content::Content loaded;
};
