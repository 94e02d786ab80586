#include <gtest/gtest.h>

#include <string>

#include "content_world.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

engine::GameObject* FindUnder(engine::GameObject& parent, const char* name) {
    for (int i = 0; i < parent.transform().childCount(); ++i) {
        engine::GameObject& child = parent.transform().GetChild(i).gameObject();
        if (child.name == name) return &child;
        if (engine::GameObject* found = FindUnder(child, name)) return found;
    }
    return nullptr;
}

engine::GameObject& ChildNamed(engine::GameObject& parent, const char* name) {
    if (engine::GameObject* found = FindUnder(parent, name)) return *found;
    ADD_FAILURE() << "no " << name << " under " << parent.name;
    return parent;
}

// The decided level's variant dims the whole screen and names the level and its money: won, or banked when lost.
TEST(EndPanel, DimsTheScreenAndShowsTheLevelAndItsMoney) {
    struct Case {
        bool won;
        const char* variant;
        const char* money;
    };
    for (const Case c : {Case{true, "Success", "+222"}, Case{false, "Fail", "90"}}) {
        ContentWorld w({}, {{"money", 90}});
        w.backend.Step();
        ASSERT_TRUE(w.Press("StartButton"));
        GameManager::instance->money = 222;
        LevelManager& level = *LevelManager::instance;
        if (c.won)
            level.Success();
        else
            level.Fail();
        w.backend.RunFor(1.0f);

        engine::GameObject* variant = w.world.FindByName(c.variant);
        ASSERT_NE(variant, nullptr);
        ASSERT_TRUE(variant->activeInHierarchy()) << c.variant;
        EXPECT_EQ(ChildNamed(*variant, "LevelNumber").GetComponent<engine::Text>()->text, "LEVEL 1") << c.variant;
        EXPECT_EQ(ChildNamed(*variant, "Money").GetComponent<engine::Text>()->text, c.money) << c.variant;
        const engine::Rect shade = ChildNamed(*variant, "Shade").GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(shade.Contains({1, 1}) && shade.Contains(glm::vec2(w.world.screenSize()) - 1.0f)) << c.variant;
    }
}

}  // namespace
}  // namespace content
