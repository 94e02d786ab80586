/*
 * Tests that Material::Copy yields an independent material, that named colour properties can be
 * set, replaced and looked up, and that transparency follows from the render queue number. Reading
 * a missing colour is expected to return zeros and log one line rather than fail.
 */
#include "platform/render/material.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

TEST(Material, CopyTakesEveryValueAndLeavesTheSourceUnchanged) {
    Material source("Body", "unlit", {1, 0, 0, 1});
    source.SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1});
    source.SetTransparent(true);

    const std::shared_ptr<Material> copy = source.Copy("Body-generated-");
    ASSERT_NE(copy.get(), &source);
    EXPECT_EQ(copy->name, "Body-generated-");
    EXPECT_EQ(copy->shader, "unlit");
    EXPECT_EQ(copy->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(copy->IsTransparent());
    EXPECT_EQ(copy->GetColor("_EmissionColor"), glm::vec4(0.5f, 0.5f, 0.5f, 1));

    // Changes the copy in several ways, including a new property, so that any storage still shared
    // with the source would show up in the checks below.
    copy->color = {0, 1, 0, 1};
    copy->SetColor("_EmissionColor", {2, 2, 2, 2});
    copy->SetColor("_RimColor", {1, 1, 1, 1});
    copy->shader = "lit";
    copy->SetTransparent(false);

    EXPECT_EQ(source.name, "Body");
    EXPECT_EQ(source.shader, "unlit");
    EXPECT_EQ(source.color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(source.IsTransparent());
    EXPECT_EQ(source.GetColor("_EmissionColor"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(source.HasColor("_RimColor"));
}

TEST(Material, ColourPropertiesAreSetReplacedAndReported) {
    Material m("Slot", "lit");
    EXPECT_FALSE(m.HasColor("_EmissionColor"));
    m.SetColor("_EmissionColor", {1, 1, 0, 1});
    m.SetColor("_EmissionColor", {0, 0, 1, 1});
    EXPECT_TRUE(m.HasColor("_EmissionColor"));
    EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0, 0, 1, 1));
    // Setting the same name twice must replace the value, not add a second entry.
    EXPECT_EQ(m.Colors().size(), 1u);

    Log::StartCapture();
    EXPECT_EQ(m.GetColor("_Glow"), glm::vec4(0.0f));
    // Capture stops before the ASSERT, which would leave the test early on failure.
    const auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "material Slot has no colour property _Glow");
}

TEST(Material, RenderQueueDecidesTransparency) {
    Material m;
    EXPECT_FALSE(m.IsTransparent());
    // A queue beyond the transparent one still counts as transparent, so the test is not for one
    // exact value.
    m.renderQueue = Material::kTransparentQueue + 100;
    EXPECT_TRUE(m.IsTransparent());
    m.SetTransparent(false);
    // Turning transparency off resets the queue entirely; the extra 100 is not kept.
    EXPECT_EQ(m.renderQueue, Material::kOpaqueQueue);
}

}  // namespace
}  // namespace engine
