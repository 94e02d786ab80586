// The main scene in a headless world with a fresh memory store and a recording vibrator, as the game starts it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "content/content.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_vibration.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/world_memory_store.hpp"

struct ContentWorld {
    // stored: settings already in the store when the game starts, such as {"sound", 0}; access: whether the store
    // saves them.
    explicit ContentWorld(const content::ContentOptions& options = {},
                          std::initializer_list<std::pair<const char*, int>> stored = {},
                          engine::StoreAccess access = engine::StoreAccess::ReadWrite) {
        for (const auto& [key, value] : stored) store->SetInt(key, value);
        store->SetAccess(access);
        engine::Device::SetVibration(std::make_unique<engine::RecordingVibration>());
        loaded = content::RegisterContent(world, options);
        world.LoadSceneNow(0);
    }
    ContentWorld(const ContentWorld&) = delete;
    ContentWorld& operator=(const ContentWorld&) = delete;

    // Objects of that name, active or not.
    std::vector<engine::GameObject*> Named(std::string_view name) const {
        std::vector<engine::GameObject*> found;
        for (const auto& o : world.objects())
            if (o->name == name) found.push_back(o.get());
        return found;
    }
    engine::Button& OnlyButton(std::string_view name) const {
        const auto found = Named(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return *found.at(0)->GetComponent<engine::Button>();
    }
    // Presses the button as a player's tap would; false when a player could not press it now.
    bool Press(std::string_view name) { return world.Get<engine::UiSystem>().PressButton(OnlyButton(name)); }

    engine::World world;
    WorldMemoryStore store{world};
    engine::HeadlessBackend backend{world};
    content::Content loaded;
};
