/*
 * Checks the quads that UiDrawList makes from the canvases of a World. Each test sets up a few
 * elements, calls Build() and reads back the vertices, four to a quad, for position, colour and
 * shape data. Elements are placed in canvas units while vertex positions are in target pixels, so
 * at the fixture's screen size most expected positions and sizes are halved. A change to an
 * element shows at the next Build(), and a World::Frame() is run only where input has to be
 * processed first.
 */
#include "platform/backend/gl/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/font/font.hpp"
#include "tests/platform/backend/gl/ui_test_scene.hpp"

namespace engine::test {
namespace {

constexpr glm::ivec2 kScreen{540, 960};  // half the reference: two pixels a canvas unit
constexpr glm::vec4 kWhiteText{1, 1, 1, 1};

// Vertices 0 and 3 of a quad are opposite corners, so their midpoint is the centre, even when the
// quad is rotated.
glm::vec2 QuadCentre(const UiDrawList& list, std::size_t quad) {
    const auto& v = list.vertices();
    return (v[quad * 4].position + v[quad * 4 + 3].position) * 0.5f;
}

// The difference between opposite corners is the size only while the sides lie along the axes, so
// this suits rotations by multiples of 90 degrees. The abs is needed because a rotation can swap
// which corner has the larger coordinate.
glm::vec2 QuadSize(const UiDrawList& list, std::size_t quad) {
    const auto& v = list.vertices();
    return glm::abs(v[quad * 4 + 3].position - v[quad * 4].position);
}

// The vertex's shape packs four floats: x is the kind, y the shape's measure (for glyphs the
// outline growth), z the fill method and w the fill amount. The kind therefore comes back through
// an int before it becomes the enum again.
UiQuadKind Kind(const UiDrawList& list, std::size_t quad) {
    return static_cast<UiQuadKind>(static_cast<int>(list.vertices()[quad * 4].shape.x));
}

class UiDrawListTest : public ::testing::Test {
protected:
    UiDrawListTest() {
        world.SetScreenSize(kScreen);
        RegisterTestSprites(world);
        canvas = &AddCanvas(world);
    }

    // The same list is reused, and each build replaces the quads of the one before, so a test can
    // change an element and build again. A size other than the screen's asks for the interface
    // laid out for a picture of that size.
    const UiDrawList& Build(glm::ivec2 size = kScreen) {
        list.Build(world, size);
        return list;
    }

    Transform& root() { return canvas->transform(); }

    World world;
    Canvas* canvas = nullptr;
    UiDrawList list;
};

TEST_F(UiDrawListTest, AnImageIsOneQuadOverItsRectangleInTargetPixelsWithAPixelToSpare) {
    AddImage(root(), {100, 200}, {200, 100}, glm::vec4(1));
    Build();
    ASSERT_EQ(list.quadCount(), 1u);
    // The element sits at {100, 200} units from the middle, which is {50, 100} pixels from {270,
    // 480}. Its 200 x 100 units make 100 x 50 pixels, and one spare pixel on each side adds 2 to
    // both.
    const glm::vec2 centre = QuadCentre(list, 0), size = QuadSize(list, 0);
    EXPECT_NEAR(centre.x, 270 + 50, 1e-3f);
    EXPECT_NEAR(centre.y, 480 + 100, 1e-3f);
    EXPECT_NEAR(size.x, 100 + 2, 1e-3f);
    EXPECT_NEAR(size.y, 50 + 2, 1e-3f);
    const UiVertex& corner = list.vertices()[0];
    EXPECT_NEAR(corner.local.x, -102, 1e-3f);  // own units from the centre: a pixel is two units here
    EXPECT_NEAR(corner.local.y, -52, 1e-3f);
    // halfSize leaves out the spare pixel, so it stays at half the image's real size while local
    // runs out to 102 and 52.
    EXPECT_FLOAT_EQ(corner.halfSize.x, 100);
    EXPECT_FLOAT_EQ(corner.halfSize.y, 50);
}

TEST_F(UiDrawListTest, RotationAndScaleOfTheElementCarryIntoTheCorners) {
    RectTransform& rect = *AddImage(root(), {0, 0}, {200, 100}, glm::vec4(1)).GetComponent<RectTransform>();
    rect.transform().SetLocalEulerAngles({0, 0, 90});
    rect.transform().SetLocalScale(glm::vec3(1.5f));
    Build();
    ASSERT_EQ(list.quadCount(), 1u);
    const glm::vec2 size = QuadSize(list, 0);
    // The image is 100 x 50 pixels, scaled to 150 x 75 and turned to 75 x 150. The spare pixel is
    // added after the scale, so the quad is 77 x 152 and not 78 x 153.
    EXPECT_NEAR(size.x, 1.5f * 50 + 2, 1e-2f);
    EXPECT_NEAR(size.y, 1.5f * 100 + 2, 1e-2f);
    EXPECT_NEAR(QuadCentre(list, 0).x, 270, 1e-2f);
}

TEST_F(UiDrawListTest, QuadsComeInDrawingOrderParentsFirstThenChildrenThenLaterSiblingsThenLaterCanvases) {
    Image& parent = AddImage(root(), {0, 0}, {300, 300}, {1, 0, 0, 1});
    AddImage(parent.transform(), {0, 0}, {100, 100}, {0, 1, 0, 1});
    AddImage(root(), {50, 0}, {300, 300}, {0, 0, 1, 1});
    Canvas& later = AddCanvas(world);
    AddImage(later.transform(), {0, 0}, {100, 100}, {1, 1, 1, 1});
    Build();
    // Later quads cover earlier ones: red parent, its green child, the blue sibling, then the
    // white image of the second canvas.
    const glm::vec4 expected[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    ASSERT_EQ(list.quadCount(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(list.vertices()[i * 4].color, expected[i]) << "quad " << i;
}

TEST_F(UiDrawListTest, WhatCannotBeSeenGivesNoQuads) {
    const struct {
        const char* what;
        std::function<void(World&, Canvas&, GameObject& panel, Image&)> hide;
    } cases[] = {
        {"nothing hidden", nullptr},
        {"inactive image object", [](World&, Canvas&, GameObject&, Image& i) { i.gameObject().SetActive(false); }},
        {"inactive parent", [](World&, Canvas&, GameObject& p, Image&) { p.SetActive(false); }},
        {"disabled image", [](World&, Canvas&, GameObject&, Image& i) { i.enabled = false; }},
        {"disabled canvas", [](World&, Canvas& c, GameObject&, Image&) { c.enabled = false; }},
        {"group faded out", [](World&, Canvas&, GameObject& p, Image&) { p.AddComponent<CanvasGroup>().alpha = 0; }},
        {"empty fill", [](World&, Canvas&, GameObject&, Image& i) { i.SetFillAmount(0); }},
        {"clear colour", [](World&, Canvas&, GameObject&, Image& i) { i.color.a = 0; }},
        {"no size",
         [](World&, Canvas&, GameObject&, Image& i) {
             i.GetComponent<RectTransform>()->SetSizeDelta({0, 50});
         }},
        {"scaled to nothing",
         [](World&, Canvas&, GameObject&, Image& i) {
             i.transform().SetLocalScale({0, 1, 1});
         }},
        {"being destroyed", [](World& w, Canvas&, GameObject& p, Image&) { w.Destroy(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh World for each case keeps one case's hiding from leaking into the next.
        World local;
        local.SetScreenSize(kScreen);
        Canvas& localCanvas = AddCanvas(local);
        RectTransform& panel = AddElement(localCanvas.transform(), "Panel", {0, 0}, {400, 400});
        Image& image = AddImage(panel.transform(), {0, 0}, {100, 100}, glm::vec4(1));
        if (c.hide) c.hide(local, localCanvas, panel.gameObject(), image);
        UiDrawList localList;
        localList.Build(local, kScreen);
        EXPECT_EQ(localList.quadCount(), c.hide ? 0u : 1u);
    }
}

TEST_F(UiDrawListTest, ColourAlphaIsMultipliedByEveryGroupAbove) {
    GameObject& outer = AddElement(root(), "Outer", {0, 0}, {400, 400}).gameObject();
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = AddElement(outer.transform(), "Inner", {0, 0}, {400, 400}).gameObject();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    AddImage(inner.transform(), {0, 0}, {100, 100}, {1, 1, 1, 0.8f});
    Build();
    ASSERT_EQ(list.quadCount(), 1u);
    // Both groups multiply in: 0.8 * 0.5 * 0.5 = 0.2. A disabled group counts as 1, which gives
    // 0.4 below.
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.8f * 0.25f);
    innerGroup.enabled = false;
    Build();
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.8f * 0.5f);
}

TEST_F(UiDrawListTest, AButtonTintsItsOwnImageWhenPressedOrDisabled) {
    Image& image = AddImage(root(), {0, 0}, {200, 200}, {1, 0.5f, 1, 1});
    Button& button = image.gameObject().AddComponent<Button>();
    Build();
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(1, 0.5f, 1, 1));

    // The pointer is given in screen pixels, and {270, 480} is the middle of the screen, where the
    // button lies. The press reaches the button only when the frame runs.
    world.input().QueuePointerDown({270, 480});
    world.Frame(1.0f / 60);
    ASSERT_TRUE(button.pressed());
    Build();
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(1, 0.5f, 1, 1) * button.pressedTint);

    // No release is queued and no frame runs here, so the disabled tint has to replace the pressed
    // one at the next build.
    button.interactable = false;
    Build();
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(1, 0.5f, 1, 1) * button.disabledTint);
}

TEST_F(UiDrawListTest, SpritesChooseTheShapeAndItsMeasure) {
    const struct {
        const char* sprite;
        UiQuadKind kind;
        float measure;  // own units, for a 200 x 100 image
    } cases[] = {
        {"", UiQuadKind::Box, 0},
        {kTestRounded, UiQuadKind::Box, 0.3f * 100},
        {kTestCircle, UiQuadKind::Ellipse, 0},
        {kTestTriangle, UiQuadKind::Triangle, 0},
        {kTestRing, UiQuadKind::Ring, 0.25f * 50},
        {kTestCross, UiQuadKind::Cross, 0.2f * 100},
    };
    Image& image = AddImage(root(), {0, 0}, {200, 100}, glm::vec4(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        image.sprite = c.sprite;
        Build();
        ASSERT_EQ(list.quadCount(), 1u);
        EXPECT_EQ(Kind(list, 0), c.kind);
        EXPECT_FLOAT_EQ(list.vertices()[0].shape.y, c.measure);
    }
}

TEST_F(UiDrawListTest, AnUnknownSpriteIsNamedOnceAndDrawsAsAPlainRectangle) {
    AddImage(root(), {0, 0}, {100, 100}, glm::vec4(1), "ui/Missing");
    Log::StartCapture();
    // Two builds meet the same missing name, yet just one line may be logged, or a missing sprite
    // would fill the log frame after frame.
    Build();
    Build();
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"ui/Missing\""), std::string::npos) << lines[0];
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(Kind(list, 0), UiQuadKind::Box);
    EXPECT_FLOAT_EQ(list.vertices()[0].shape.y, 0);
}

TEST_F(UiDrawListTest, FillMethodAndAmountTravelWithTheQuad) {
    Image& image = AddImage(root(), {0, 0}, {100, 100}, glm::vec4(1));
    image.fillMethod = FillMethod::Radial;
    image.SetFillAmount(0.4f);
    Build();
    EXPECT_FLOAT_EQ(list.vertices()[0].shape.z, static_cast<float>(FillMethod::Radial));
    EXPECT_FLOAT_EQ(list.vertices()[0].shape.w, 0.4f);
}

TEST_F(UiDrawListTest, TextIsOneGlyphQuadPerVisibleCharacter) {
    const struct {
        std::string text;
        std::size_t quads;
    } cases[] = {
        {"LEVEL 1", 6},      // the space has no picture
        {"caf\xc3\xa9", 4},  // a character beyond the font is one '?'
        {"A\nB", 2},
        {"", 0},
    };
    Text& text = AddText(root(), {0, 0}, {800, 200}, "", 80);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        Build();
        EXPECT_EQ(list.quadCount(), c.quads);
        for (std::size_t i = 0; i < list.quadCount(); ++i) EXPECT_EQ(Kind(list, i), UiQuadKind::Glyph);
    }
}

TEST_F(UiDrawListTest, ASecondLineSitsBelowTheFirstAndTheBlockIsCentred) {
    Text& text = AddText(root(), {0, 0}, {800, 400}, "A\nA", 80);
    Build();
    ASSERT_EQ(list.quadCount(), 2u);
    const glm::vec2 first = QuadCentre(list, 0), second = QuadCentre(list, 1);
    EXPECT_FLOAT_EQ(first.x, second.x);
    const FontAtlas& font = InterfaceFont();
    // The font's metrics are in pixels at its baked size: 80 / bakedSize brings them to canvas
    // units, and 0.5 to screen pixels.
    const float lineHeight = (font.ascent - font.descent + font.lineGap) * 80 / font.bakedSize * 0.5f;  // pixels
    EXPECT_NEAR(first.y - second.y, lineHeight, 1e-3f);
    EXPECT_GE(lineHeight, 80 * 0.5f - 1e-3f);  // lines never overlap
    // The tolerance is wide because the glyphs' middles need not match the middle of the line box
    // that the layout centres.
    EXPECT_NEAR((first.y + second.y) * 0.5f, 480, 10);
    text.alignment = TextAlign::Top;
    Build();
    // The rectangle is 200 pixels high and the two lines take at least 80, so moving from the
    // centre to the top lifts them by 60 pixels at most.
    EXPECT_GT(QuadCentre(list, 0).y, first.y + 20);
}

TEST_F(UiDrawListTest, AlignmentPlacesTheLineAtTheLeftTheMiddleOrTheRightOfItsRectangle) {
    Text& text = AddText(root(), {0, 0}, {800, 200}, "II", 80);  // the rect spans pixels 70 to 470
    const struct {
        TextAlign alignment;
        float low, high;  // where the ink's middle must be, pixels
    } cases[] = {
        {TextAlign::Left, 70, 120},
        {TextAlign::Centre, 265, 275},
        {TextAlign::Right, 420, 470},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text.alignment = c.alignment;
        Build();
        ASSERT_EQ(list.quadCount(), 2u);
        const float middle = (QuadCentre(list, 0).x + QuadCentre(list, 1).x) * 0.5f;
        EXPECT_GT(middle, c.low);
        EXPECT_LT(middle, c.high);
    }
}

// An outlined text is drawn twice: first every glyph grown by the outline in its colour, then the faces over them.
TEST_F(UiDrawListTest, AnOutlineGoesUnderEveryGlyphGrownByItsWidth) {
    Text& text = AddText(root(), {0, 0}, {800, 200}, "AB", 80, kWhiteText);
    text.outlineColor = {0.1f, 0.1f, 0.2f, 1};
    text.outlineWidth = 6;
    Build();
    ASSERT_EQ(list.quadCount(), 4u);
    const FontAtlas& font = InterfaceFont();
    // The outline width is in canvas units at text size 80, and shape.y holds it in the atlas's
    // scale, hence the factor bakedSize / 80.
    const float grow = 6 * font.bakedSize / 80;  // atlas pixels
    for (std::size_t quad = 0; quad < 4; ++quad) {
        const UiVertex& corner = list.vertices()[quad * 4];
        // Quads 0 and 1 are the outlines of A and B, quads 2 and 3 their faces. Blue tells them
        // apart, 0.2 against 1.
        const bool outline = quad < 2;
        EXPECT_EQ(Kind(list, quad), UiQuadKind::Glyph);
        EXPECT_FLOAT_EQ(corner.shape.y, outline ? grow : 0) << quad;
        EXPECT_FLOAT_EQ(corner.color.b, outline ? 0.2f : 1) << quad;
    }
    EXPECT_EQ(QuadCentre(list, 0), QuadCentre(list, 2)) << "the outline lies under its own glyph";
    // An outline with no alpha gives no quads at all, so the count falls from 4 to 2.
    text.outlineColor.a = 0;
    Build();
    EXPECT_EQ(list.quadCount(), 2u);
}

// A text that shrinks to fit draws smaller glyphs; one that wraps puts its words on more lines.
TEST_F(UiDrawListTest, AFittedTextIsDrawnAsItsLayoutSays) {
    Text& text = AddText(root(), {0, 0}, {200, 400}, "AAA AAA", 80);
    Build();
    // The space has no quad, so 0 to 2 are the first word and 3 to 5 the second. This first build,
    // neither wrapped nor shrunk, is the measure for the shrunk one below.
    const float wide = QuadCentre(list, 5).x - QuadCentre(list, 0).x;
    const float high = QuadSize(list, 0).y;
    text.wrap = true;
    Build();
    ASSERT_EQ(list.quadCount(), 6u);
    EXPECT_LT(QuadCentre(list, 3).y, QuadCentre(list, 0).y - 10) << "the second word on a line below";
    EXPECT_NEAR(QuadCentre(list, 3).x, QuadCentre(list, 0).x, 1e-3f);
    // Wrapping goes off again so that the text has to fit its 200 units by shrinking alone.
    text.wrap = false;
    text.shrinkToFit = true;
    Build();
    ASSERT_EQ(list.quadCount(), 6u);
    EXPECT_LT(QuadCentre(list, 5).x - QuadCentre(list, 0).x, wide * 0.8f);
    EXPECT_LT(QuadSize(list, 0).y, high * 0.8f);
}

TEST_F(UiDrawListTest, APictureOfAnotherSizeGetsTheInterfaceLaidOutForItAndTheScreenKeepsItsOwn) {
    RectTransform& bar = AddElement(root(), "TopBar", {0, 0}, {1080, 100});
    // Anchored to the middle of the top edge, the bar's centre stays 50 units below the top
    // whatever the picture's height: 25 pixels on this screen, 50 in the taller picture.
    bar.SetAnchors({0.5f, 1}, {0.5f, 1});
    bar.SetAnchoredPosition({0, -50});
    bar.gameObject().AddComponent<Image>();
    const glm::vec2 onScreen = bar.screenCentre();
    EXPECT_NEAR(onScreen.y, 960 - 25, 1e-3f);

    Build({1080, 2400});  // a taller picture at one pixel a unit
    ASSERT_EQ(list.quadCount(), 1u);
    // The scale follows the width here, 1080 / 1080 = 1; following the height would give 2400 /
    // 1920 = 1.25.
    EXPECT_NEAR(QuadCentre(list, 0).y, 2400 - 50, 1e-2f);
    EXPECT_NEAR(QuadCentre(list, 0).x, 540, 1e-2f);
    // Building for another size must leave the live layout as it was, since the bar's screen
    // position and the canvas scale are still read for the real screen.
    EXPECT_NEAR(bar.screenCentre().x, onScreen.x, 1e-3f);
    EXPECT_NEAR(bar.screenCentre().y, onScreen.y, 1e-3f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

}  // namespace
}  // namespace engine::test
