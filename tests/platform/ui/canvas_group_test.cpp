/*
 * Hangs CanvasGroups on nested UI elements and reads back what an object inherits through
 * CanvasGroup's static queries. The queries take a GameObject, which need not carry a group
 * itself, and combine its own group with those on the objects above it. Alpha combines by
 * multiplication, while the two flags combine by agreement, so a single false wins.
 */
#include "platform/ui/canvas_group.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using CanvasGroupTest = UiFixture;

TEST_F(CanvasGroupTest, EffectiveAlphaIsTheProductOfEveryGroupFromTheObjectUp) {
    RectTransform& outer = Element("outer");
    RectTransform& inner = Element("inner", outer.transform());
    RectTransform& leaf = Element("leaf", inner.transform());
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();

    // The order of clamping and multiplying shows in the row with 2 and 0.5: 2 is held to 1 first,
    // giving 0.5, where clamping just the product would give 1.
    const struct {
        float outer, inner;
        bool innerEnabled;
        float leaf;
    } cases[] = {
        {1, 1, true, 1},       {0.5f, 0.5f, true, 0.25f}, {0.5f, 0.8f, true, 0.4f}, {0, 1, true, 0},
        {1, 0, true, 0},       {0.5f, 0.2f, false, 0.5f},  // a disabled group counts for nothing
        {2, 0.5f, true, 0.5f}, {-1, 1, true, 0},           // each alpha is held to 0-1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << " x " << c.inner << (c.innerEnabled ? "" : " (disabled)"));
        outerGroup.alpha = c.outer;
        innerGroup.alpha = c.inner;
        innerGroup.enabled = c.innerEnabled;
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf.gameObject()), c.leaf, 1e-6f);
    }
    // With no group on the object or above it the product is empty, so the answer is full alpha.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(canvasObject), 1.0f);
}

TEST_F(CanvasGroupTest, InteractableAndBlocksRaycastsHoldOnlyWhenEveryGroupAboveAgrees) {
    RectTransform& outer = Element("outer");
    RectTransform& leaf = Element("leaf", outer.transform());
    auto& group = outer.gameObject().AddComponent<CanvasGroup>();
    auto& own = leaf.gameObject().AddComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf.gameObject()));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(leaf.gameObject()));

    // The flags are switched off at different levels: the leaf inherits one refusal from its
    // parent and adds the other itself. The outer object keeps blocking raycasts, since a child's
    // group has no effect upwards.
    group.interactable = false;
    own.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf.gameObject()));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(leaf.gameObject()));
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(outer.gameObject()));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(outer.gameObject()));
}

}  // namespace
}  // namespace engine
