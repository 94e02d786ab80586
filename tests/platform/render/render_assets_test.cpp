/*
 * Registers materials and sprites under path-like names and checks what a lookup hands back,
 * including for names that are unknown, reused or bound to null. Those odd cases are told through
 * the log, which is captured around the calls. The last test reaches the registry through World,
 * where each world holds a separate one and Current follows the newest world.
 */
#include "platform/render/render_assets.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace engine {
namespace {

TEST(RenderAssets, FindsWhatWasRegisteredAsTheSameSharedAsset) {
    RenderAssets assets;
    auto red = std::make_shared<Material>("Red", "lit", glm::vec4(1, 0, 0, 1));
    auto gear = std::make_shared<const Sprite>(Sprite{"gear", SpriteShape::Circle, 0.0f});
    assets.RegisterMaterial("materials/Red", red);
    assets.RegisterSprite("ui/gear", gear);
    // Comparing shared pointers compares addresses, so a registry that stored a copy would fail
    // here.
    EXPECT_EQ(assets.FindMaterial("materials/Red"), red);
    EXPECT_EQ(assets.FindSprite("ui/gear"), gear);
    EXPECT_TRUE(assets.HasMaterial("materials/Red"));
    // Materials and sprites are kept apart by kind, so a name taken by one is still free for the
    // other.
    EXPECT_FALSE(assets.HasSprite("materials/Red"));
}

TEST(RenderAssets, UnknownNamesGiveNullAndSaySo) {
    RenderAssets assets;
    assets.RegisterMaterial("materials/Red", std::make_shared<Material>("Red", "lit"));
    Log::StartCapture();
    // Lookup respects case: only "materials/Red" exists.
    EXPECT_EQ(assets.FindMaterial("materials/red"), nullptr);
    EXPECT_EQ(assets.FindSprite("ui/gear"), nullptr);
    const auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "no material named materials/red");
    EXPECT_EQ(lines[1], "no sprite named ui/gear");
}

TEST(RenderAssets, RegisteringAgainReplacesAndNullIsRefused) {
    RenderAssets assets;
    auto first = std::make_shared<Material>("A", "lit");
    auto second = std::make_shared<Material>("B", "lit");
    // Capture starts before the first registration, so the two lines expected from three calls
    // also show that a new name is registered silently.
    Log::StartCapture();
    assets.RegisterMaterial("materials/A", first);
    assets.RegisterMaterial("materials/A", second);
    assets.RegisterMaterial("materials/C", nullptr);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(assets.FindMaterial("materials/A"), second);
    EXPECT_FALSE(assets.HasMaterial("materials/C"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("material materials/A registered again"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("materials/C"), std::string::npos) << lines[1];
}

TEST(RenderAssets, ClearForgetsEverything) {
    RenderAssets assets;
    assets.RegisterMaterial("materials/A", std::make_shared<Material>("A", "lit"));
    assets.RegisterSprite("ui/a", std::make_shared<const Sprite>());
    assets.Clear();
    EXPECT_FALSE(assets.HasMaterial("materials/A"));
    EXPECT_FALSE(assets.HasSprite("ui/a"));
}

TEST(RenderAssets, EachWorldHasItsOwn) {
    World first;
    first.Get<RenderAssets>().RegisterSprite("ui/gear", std::make_shared<const Sprite>());
    World second;
    EXPECT_FALSE(RenderAssets::Current().HasSprite("ui/gear")) << "the current world is the newer one";
    EXPECT_EQ(&RenderAssets::Current(), &second.Get<RenderAssets>());
    EXPECT_TRUE(first.Get<RenderAssets>().HasSprite("ui/gear"));
}

}  // namespace
}  // namespace engine
