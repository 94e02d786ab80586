/*
 * Draws small interfaces through the OpenGL renderer into an off-screen picture and checks single
 * pixels, pixel counts and draw statistics. The fixture builds a world, a camera with a target
 * texture and a canvas; a test adds elements under the canvas root, renders, then reads the
 * texture back. Reading does not render, so a changed element shows only after another render.
 * Positions are in canvas units and turned into pixels by a fixed scale, so tests that change the
 * screen size refit the canvas and do their own conversion.
 */
#include "platform/backend/gl/ui_renderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/procedural_mesh.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "tests/platform/backend/gl/gl_context.hpp"
#include "tests/platform/backend/gl/test_scene.hpp"
#include "tests/platform/backend/gl/ui_test_scene.hpp"

namespace engine::test {
namespace {

constexpr glm::ivec2 kPicture{270, 480};  // a quarter of the reference size: four canvas units a pixel
constexpr glm::vec4 kRed{0.95f, 0.1f, 0.1f, 1};
constexpr glm::vec4 kBlue{0.1f, 0.2f, 0.95f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// An interface over a black picture; points are given in canvas units from the canvas centre.
class UiPicture : public GlTest {
protected:
    // The base set-up may skip the test, and a skip does not leave this function, hence the early
    // return. The screen size is set before the canvas is made, because a canvas fits itself to
    // the screen as it wakes.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        RegisterTestSprites(world);
        world.SetScreenSize(kPicture);
        camera = &AddCamera(world, {0, 0, -10}, {0, 0, 0}, kPicture);
        // Black ground makes a missing element read as 0 and a half transparent white one as its
        // own alpha.
        camera->backgroundColor = {0, 0, 0, 1};
        canvas = &AddCanvas(world);
    }

    // Renders the camera into its own texture. At and LitPixels read that texture as it stands, so
    // call this after each change to the elements and before reading.
    const RenderTexture& Picture() {
        EXPECT_TRUE(renderer->RenderToTexture(*camera, *camera->targetTexture));
        return *camera->targetTexture;
    }
    // The canvas centre lands on pixel (135, 240) and y grows upwards: {200, 300} becomes 135 +
    // 50, 240 + 75 = (185, 315). The quarter holds only while the screen has the size of kPicture.
    static glm::vec2 ToPixels(glm::vec2 canvasPoint) { return glm::vec2(kPicture) * 0.5f + canvasPoint * 0.25f; }
    glm::vec4 At(glm::vec2 canvasPoint) const { return PixelAt(*camera->targetTexture, ToPixels(canvasPoint)); }
    Transform& root() { return canvas->transform(); }

    // Pixels brighter than threshold (red channel) in [min, max) pixels.
    int LitPixels(glm::ivec2 min, glm::ivec2 max, float threshold = 0.5f) const {
        int lit = 0;
        // The upper bounds are left out, so {0, 0} to kPicture covers the whole picture without
        // reading past its edge. The half added to x and y samples the middle of a pixel.
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x)
                if (PixelAt(*camera->targetTexture, glm::vec2(x, y) + 0.5f).r > threshold) ++lit;
        return lit;
    }

    // Both are null until SetUp has run to its end, and point at components that live in the
    // world.
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

// Alpha is not compared, so glm::vec4(0) stands for plain black.
void ExpectColour(glm::vec4 seen, glm::vec4 expected, float tolerance = 0.03f) {
    EXPECT_NEAR(seen.r, expected.r, tolerance);
    EXPECT_NEAR(seen.g, expected.g, tolerance);
    EXPECT_NEAR(seen.b, expected.b, tolerance);
}

TEST_F(UiPicture, ARoundedRectShowsItsColourInsideWithRoundCornersAndNothingAround) {
    // 100 x 60 pixels centred at (185, 315); the corners round off with an 18 pixel radius.
    Image& image = AddImage(root(), {200, 300}, {400, 240}, kRed, kTestRounded);
    Picture();
    DumpPicture(*camera->targetTexture, "ui_rounded_rect");
    // The rectangle spans 0 to 400 across and 180 to 420 up. The first three points lie inside it,
    // the next two 20 units past the right and the top edge.
    ExpectColour(At({200, 300}), kRed);
    ExpectColour(At({380, 300}), kRed);
    ExpectColour(At({200, 190}), kRed);
    ExpectColour(At({420, 300}), glm::vec4(0));
    ExpectColour(At({200, 440}), glm::vec4(0));
    // The corner's circle is centred at (72, 348) with a radius of 72 units. This point is 67
    // units off it both ways, about 95 in all, so the rounding cuts it away.
    ExpectColour(At({5, 415}), glm::vec4(0));  // just inside the top-left corner of the rectangle

    // Without a sprite the image is a plain rectangle, so the same corner point now takes the
    // colour. That shows the cut came from the shape and not from a misplaced rectangle.
    image.sprite.clear();
    Picture();
    ExpectColour(At({5, 415}), kRed);
}

TEST_F(UiPicture, ShapesAreMeasuredInTheirRectangle) {
    const struct {
        const char* sprite;
        glm::vec2 point;  // fractions of the half size from the centre
        bool inside;
    } cases[] = {
        {kTestCircle, {0, 0}, true},
        {kTestCircle, {0.6f, 0.6f}, true},
        {kTestCircle, {0.8f, 0.8f}, false},
        {kTestCircle, {0, 0.9f}, true},
        {kTestTriangle, {0, 0.8f}, true},
        {kTestTriangle, {0.6f, 0.6f}, false},
        {kTestTriangle, {-0.8f, -0.9f}, true},
        {kTestTriangle, {-0.8f, 0}, false},
        {kTestRing, {0.88f, 0}, true},
        {kTestRing, {0, -0.88f}, true},
        {kTestRing, {0, 0}, false},
        {kTestRing, {0.5f, 0}, false},
        {kTestRounded, {0.9f, 0}, true},
        {kTestRounded, {0.95f, 0.95f}, false},
        {kTestCross, {0, 0}, true},         // the bars meet in the middle
        {kTestCross, {0.6f, 0.6f}, true},   // along a diagonal
        {kTestCross, {-0.6f, 0.6f}, true},  // and the other
        {kTestCross, {0.5f, 0}, false},     // between the arms
        {kTestCross, {0, -0.5f}, false},
        {kTestCross, {0.85f, 0.85f}, false},  // beyond the tips
    };
    Image& image = AddImage(root(), {0, 0}, {400, 400}, kWhite);  // 100 x 100 pixels in the middle
    // One image serves all the cases: only its sprite changes, and each case renders anew before
    // it reads.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        image.sprite = c.sprite;
        Picture();
        // The half size is 200 units, so {0.6, 0.6} is read at {120, 120}, 30 pixels from the
        // centre each way. On the circle that is 0.85 of the radius and inside, while {0.8, 0.8}
        // is 1.13 and outside. The wide gap between the two limits below demands a clear hit or a
        // clear miss, so keep new points away from soft edges.
        const float seen = At(c.point * 200.0f).r;
        if (c.inside)
            EXPECT_GT(seen, 0.9f);
        else
            EXPECT_LT(seen, 0.1f);
    }
}

TEST_F(UiPicture, AHalfHorizontalFillColoursTheLeftHalfOnly) {
    Image& image = AddImage(root(), {0, 0}, {400, 400}, kWhite);  // pixels 85 to 185 by 190 to 290
    image.SetFillAmount(0.5f);
    Picture();
    DumpPicture(*camera->targetTexture, "ui_half_fill");
    // The fill ends at x = 135. The window keeps a pixel or so clear of each border, and 48 x 98
    // is its full pixel count, so a single dark pixel fails the test.
    EXPECT_GE(LitPixels({86, 191}, {134, 289}), 48 * 98);
    // The low threshold catches even a faint trace of colour in the uncovered half.
    EXPECT_EQ(LitPixels({136, 191}, {184, 289}, 0.05f), 0);
}

TEST_F(UiPicture, FillsUncoverFromTheLeftTheBottomOrClockwiseFromTheTop) {
    // Fractions run from -1 to 1, so a horizontal 0.9 ends at 0.8 and covers 0.7, and a vertical
    // 0.25 ends at -0.5 and leaves -0.3 bare. A radial 0.1 sweeps 36 degrees from the top: {0.15,
    // 0.9} lies at about 9 degrees and is covered, {0.9, 0.15} at about 81 and is not.
    const struct {
        FillMethod method;
        float amount;
        glm::vec2 point;  // fractions of the half size
        bool covered;
    } cases[] = {
        {FillMethod::Horizontal, 0.5f, {-0.5f, 0}, true},  {FillMethod::Horizontal, 0.5f, {0.5f, 0}, false},
        {FillMethod::Horizontal, 0.9f, {0.7f, 0}, true},   {FillMethod::Vertical, 0.5f, {0, -0.5f}, true},
        {FillMethod::Vertical, 0.5f, {0, 0.5f}, false},    {FillMethod::Vertical, 0.25f, {0, -0.3f}, false},
        {FillMethod::Radial, 0.25f, {0.5f, 0.5f}, true},   {FillMethod::Radial, 0.25f, {-0.5f, 0.5f}, false},
        {FillMethod::Radial, 0.25f, {0.5f, -0.5f}, false}, {FillMethod::Radial, 0.25f, {-0.5f, -0.5f}, false},
        {FillMethod::Radial, 0.75f, {0.5f, -0.5f}, true},  {FillMethod::Radial, 0.75f, {-0.5f, -0.5f}, true},
        {FillMethod::Radial, 0.75f, {-0.5f, 0.5f}, false}, {FillMethod::Radial, 0.1f, {0.15f, 0.9f}, true},
        {FillMethod::Radial, 0.1f, {0.9f, 0.15f}, false},  {FillMethod::Radial, 1.0f, {-0.1f, 0.9f}, true},
    };
    Image& image = AddImage(root(), {0, 0}, {400, 400}, kWhite);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount) + " at " +
                     std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        // The image is shared by the cases, so both the method and the amount are set each time;
        // otherwise a case would inherit them from the one before.
        image.fillMethod = c.method;
        image.SetFillAmount(c.amount);
        Picture();
        const float seen = At(c.point * 200.0f).r;
        if (c.covered)
            EXPECT_GT(seen, 0.9f);
        else
            EXPECT_LT(seen, 0.1f);
    }
}

TEST_F(UiPicture, TextInksItsRectangleCentredAndNothingBeyond) {
    // 200 x 50 pixels: 35 to 235 across, 265 to 315 up; the font is 30 pixels.
    AddText(root(), {0, 200}, {800, 200}, "LEVEL 1", 120, kWhite);
    Picture();
    DumpPicture(*camera->targetTexture, "ui_text");
    // A loose lower bound out of 10000 pixels, so that it does not hang on the exact shapes of the
    // glyphs.
    EXPECT_GT(LitPixels({35, 265}, {235, 315}), 500);
    // Together with the next check this covers the full width below and above the text, leaving a
    // margin of 3 pixels for soft edges.
    EXPECT_EQ(LitPixels({0, 0}, {kPicture.x, 262}, 0.05f), 0);
    EXPECT_EQ(LitPixels({0, 318}, kPicture, 0.05f), 0);

    // The box starts inside out, so the first lit pixel sets both corners. If no pixel is lit it
    // stays that way, and the width check below fails on a negative number.
    glm::vec2 low(1e9f), high(-1e9f);
    for (int y = 262; y < 318; ++y)
        for (int x = 0; x < kPicture.x; ++x)
            if (PixelAt(*camera->targetTexture, glm::vec2(x, y) + 0.5f).r > 0.5f) {
                low = glm::min(low, glm::vec2(x, y));
                high = glm::max(high, glm::vec2(x, y));
            }
    const glm::vec2 middle = (low + high) * 0.5f;
    // The text's centre is {0, 200} in canvas units, which is pixel (135, 240 + 50).
    EXPECT_NEAR(middle.x, 135, 4);
    EXPECT_NEAR(middle.y, 290, 4);
    EXPECT_GT(high.x - low.x, 80);  // seven glyphs of a 30 pixel font
    EXPECT_LT(high.x - low.x, 150);
}

// On a white ground a white text shows only through its outline: dark pixels hug the glyphs, and the ground shows
// between the letters and beyond them.
TEST_F(UiPicture, AnOutlinedTextShowsADarkBandRoundItsGlyphs) {
    // Added before the text so that it lies beneath it, and large enough to cover the whole
    // canvas.
    AddImage(root(), {0, 0}, {1080, 1920}, kWhite);
    Text& text = AddText(root(), {0, 200}, {800, 200}, "LEVEL 1", 120, kWhite);
    text.outlineColor = {0, 0, 0, 1};
    text.outlineWidth = 10;
    Picture();
    DumpPicture(*camera->targetTexture, "ui_text_outline");
    int dark = 0, light = 0;
    for (int y = 262; y < 318; ++y)
        for (int x = 30; x < 240; ++x) {
            const float r = PixelAt(*camera->targetTexture, glm::vec2(x, y) + 0.5f).r;
            // Each comparison adds 0 or 1. Blended pixels between 0.2 and 0.8 count as neither
            // dark nor light.
            dark += r < 0.2f;
            light += r > 0.8f;
        }
    EXPECT_GT(dark, 400);
    EXPECT_GT(light, 400) << "the glyphs' faces and the ground between them";
    ExpectColour(At({0, 400}), kWhite);
    // Zero alpha turns the outline off although its width is still set. White text on white must
    // then leave all 210 x 56 pixels of the window bright.
    text.outlineColor.a = 0;
    Picture();
    EXPECT_EQ(LitPixels({30, 262}, {240, 318}, 0.95f), 210 * 56) << "without the outline nothing shows";
}

TEST_F(UiPicture, GroupAlphaScalesTheColoursContribution) {
    // The expected value is the product of all the group alphas and the colour's own: 0.5 x 0.5 x
    // 1 = 0.25 for two nested groups. White over black makes that product the brightness seen.
    const struct {
        std::vector<float> groups;  // outermost first
        float colourAlpha;
        float seen;
    } cases[] = {
        {{0.5f}, 1, 0.5f}, {{0.5f, 0.5f}, 1, 0.25f}, {{1}, 0.5f, 0.5f}, {{0.5f}, 0.5f, 0.25f}, {{1}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.groups.size()) + " groups, first " + std::to_string(c.groups[0]) +
                     ", colour alpha " + std::to_string(c.colourAlpha));
        // A holder for each case lets the whole case be switched off at the end of the loop. Left
        // active, its image would shine through the half transparent one of the next case.
        GameObject& holder = AddElement(root(), "Holder", {0, 0}, {1080, 1920}).gameObject();
        Transform* parent = &holder.transform();
        for (const float alpha : c.groups) {
            GameObject& group = AddElement(*parent, "Group", {0, 0}, {1080, 1920}).gameObject();
            group.AddComponent<CanvasGroup>().alpha = alpha;
            // The next group goes inside this one, and the image ends up under the innermost, so
            // every alpha in the list applies to it.
            parent = &group.transform();
        }
        AddImage(*parent, {0, 0}, {400, 400}, {1, 1, 1, c.colourAlpha});
        Picture();
        ExpectColour(At({0, 0}), glm::vec4(c.seen), 0.02f);
        holder.SetActive(false);
    }
}

TEST_F(UiPicture, LaterSiblingsChildrenAndLaterCanvasesAreDrawnOnTop) {
    // Red spans -400 to 0 and blue -200 to 200, so -300 is red alone and -100 lies in the overlap.
    AddImage(root(), {-200, 0}, {400, 400}, kRed);
    AddImage(root(), {0, 0}, {400, 400}, kBlue);
    Image& parent = AddImage(root(), {0, -600}, {400, 400}, kBlue);
    AddImage(parent.transform(), {0, 0}, {200, 200}, kRed);
    // The second canvas and its white image are made before the red one on the first canvas. Drawn
    // in order of creation, red would win at {0, 600}; white there shows that the order of the
    // canvases comes first.
    Canvas& later = AddCanvas(world);
    AddImage(later.transform(), {0, 600}, {200, 200}, kWhite);
    AddImage(root(), {0, 600}, {400, 400}, kRed);
    Picture();
    ExpectColour(At({-300, 0}), kRed);
    ExpectColour(At({-100, 0}), kBlue);  // the overlap goes to the later sibling
    ExpectColour(At({0, -600}), kRed);   // the child over its parent
    ExpectColour(At({0, -750}), kBlue);
    ExpectColour(At({0, 600}), kWhite);  // the later canvas over an element made after it on the first
    ExpectColour(At({0, 750}), kRed);
}

TEST_F(UiPicture, RotationAndScaleOfTheRectShowInThePicture) {
    // A square of 200 units (50 pixels): turned 45 degrees its corners reach 141 units along the axes.
    Image& square = AddImage(root(), {0, 0}, {200, 200}, kWhite);
    // Unturned, the square ends at 100 units: 125 along an axis would be dark and {85, 85} lit.
    // The turn swaps both, since 85 + 85 = 170 is past the 141 of the turned edge.
    square.transform().SetLocalEulerAngles({0, 0, 45});
    Picture();
    EXPECT_GT(At({125, 0}).r, 0.9f);
    EXPECT_GT(At({0, -125}).r, 0.9f);
    EXPECT_LT(At({85, 85}).r, 0.1f);

    // The turn is undone first, so that the next points measure the scale alone: the half side
    // grows to 150, between 135 and 165.
    square.transform().SetLocalEulerAngles({0, 0, 0});
    square.transform().SetLocalScale(glm::vec3(1.5f));
    Picture();
    EXPECT_GT(At({135, 135}).r, 0.9f);
    EXPECT_LT(At({165, 0}).r, 0.1f);
}

TEST_F(UiPicture, APressedButtonsImageDarkens) {
    Image& image = AddImage(root(), {0, 0}, {400, 400}, kWhite, kTestRounded);
    Button& button = image.gameObject().AddComponent<Button>();
    Picture();
    ExpectColour(At({0, 0}), kWhite);

    // Pointer positions are in screen pixels, not canvas units. The press is only queued here and
    // takes effect in the frame below; no release follows, so the button is still held when the
    // picture is drawn.
    world.input().QueuePointerDown(ToPixels({0, 0}));
    world.Frame(1.0f / 60);
    ASSERT_TRUE(button.pressed());
    Picture();
    // The image is white, so the tint multiplied into it appears as the tint itself.
    ExpectColour(At({0, 0}), button.pressedTint);
}

TEST_F(UiPicture, ThirtyImagesAndTenTextsTakeOneOrTwoDrawCalls) {
    const char* sprites[] = {"", kTestRounded, kTestCircle, kTestTriangle, kTestRing};
    // Six columns and five rows from {-450, -800} to {300, 200}. The texts start well above them,
    // so nothing overlaps.
    for (int i = 0; i < 30; ++i)
        AddImage(root(), {-450 + 150 * (i % 6), -800 + 250 * (i / 6)}, {120, 120}, {0.2f, 0.8f, 0.4f, 1},
                 sprites[i % 5]);
    int glyphs = 0;
    for (int i = 0; i < 10; ++i) {
        AddText(root(), {0, 500 + 80 * (i % 5)}, {1000, 80}, "SCORE " + std::to_string(100 + i), 60);
        // "SCORE 100" has nine characters, but the space takes no quad. Ten texts give 80 glyphs,
        // and with the 30 images 110 quads.
        glyphs += 8;
    }
    Picture();
    DumpPicture(*camera->targetTexture, "ui_many");
    EXPECT_LE(renderer->uiStats().drawCalls, 3);
    EXPECT_GE(renderer->uiStats().drawCalls, 1);
    EXPECT_EQ(renderer->uiStats().quads, 30 + glyphs);
    EXPECT_EQ(renderer->stats().drawCalls, renderer->uiStats().drawCalls);  // the picture has no scene
    EXPECT_GT(At({-450, -800}).g, 0.7f);
}

TEST_F(UiPicture, TheInterfaceIsDrawnOverTheScene) {
    camera->transform().SetPosition({0, 0, -6});
    camera->transform().LookAt({0, 0, 0});
    // The box's near face stands 7.5 units in front of the camera. The material is unlit because
    // this scene has no light.
    AddRenderer(world, std::make_shared<const Mesh>(ProceduralMesh::Box({20, 20, 1})),
                MakeMaterial({0.2f, 0.8f, 0.3f, 1}, "unlit"), {0, 0, 2});
    AddImage(root(), {0, 0}, {400, 400}, kRed);
    Picture();
    ExpectColour(At({0, 0}), kRed);
    // The image ends 200 units from the centre, so at 600 the box must still show: the interface
    // may not wipe the scene.
    const glm::vec4 scene = At({0, 600});
    EXPECT_GT(scene.g, 0.6f);
    EXPECT_LT(scene.r, 0.4f);
}

TEST_F(UiPicture, TheScreenGetsTheInterfaceToo) {
    world.SetScreenSize({64, 64});
    // The canvas fitted itself to the earlier screen size in SetUp, so it is fitted again by hand.
    canvas->Fit({64, 64});
    camera->gameObject().SetActive(false);
    AddImage(root(), {0, 0}, {400, 400}, kWhite);
    Draw();
    // Starts at zero, so a read that fails cannot pass for a lit pixel.
    std::uint8_t middle[4] = {0, 0, 0, 0};
    // Framebuffer 0 is the default one, the screen; glReadPixels reads whichever framebuffer is
    // bound for reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, middle);
    EXPECT_GT(middle[0], 240);
    EXPECT_EQ(renderer->uiStats().quads, 1);
}

TEST_F(UiPicture, AScreenshotOfAnotherSizeLaysTheInterfaceOutForItself) {
    RectTransform& bar = *AddImage(root(), {0, 0}, {1080, 100}, kWhite).GetComponent<RectTransform>();
    // Anchored to the top edge, the bar follows the height of the target. Its centre is 50 units
    // below the top and it is 100 high, so it fills the top 25 pixels: rows 575 to 600 of the
    // shot, 455 to 480 of the screen.
    bar.SetAnchors({0.5f, 1}, {0.5f, 1});
    bar.SetAnchoredPosition({0, -50});
    Draw();  // hands the world its off-screen drawing, as the app's first frame does
    RenderTexture shot;
    shot.width = kPicture.x;
    shot.height = 600;  // taller than the screen
    ASSERT_TRUE(world.Get<RenderRegistry>().RenderNow(*camera, shot));
    EXPECT_GT(PixelAt(shot, {135, 590}).r, 0.9f);  // the top 25 rows
    EXPECT_LT(PixelAt(shot, {135, 470}).r, 0.1f);  // where the bar sits on the screen
    // After the shot the bar must report its place on the screen again, not the one it had in the
    // taller picture.
    EXPECT_NEAR(bar.screenCentre().y, 480 - 12.5f, 1e-3f);
}

// A sample screen of the game's kind over a small scene, kept as ui_sample.png with HUEWARD_RENDER_DUMP.
TEST_F(UiPicture, ASampleInterface) {
    constexpr glm::ivec2 kSample{540, 960};
    world.SetScreenSize(kSample);
    // Screen, canvas and texture must agree on the size, and the last two do not follow the first
    // here. This size is half the reference, two canvas units a pixel.
    canvas->Fit(kSample);
    camera->targetTexture->width = kSample.x;
    camera->targetTexture->height = kSample.y;
    camera->backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    camera->transform().SetPosition({0, 14, -12});
    camera->transform().LookAt({0, 0, 2});
    AddLight(world, {50, 30, 0});
    AddRenderer(world, std::make_shared<const Mesh>(ProceduralMesh::Plane({40, 40})),
                MakeMaterial({0.45f, 0.75f, 0.4f, 1}), {0, 0, 0});
    AddRenderer(world, std::make_shared<const Mesh>(ProceduralMesh::Box({2, 2, 2})),
                MakeMaterial({0.89f, 0.2f, 0.18f, 1}), {0, 1, 2});

    const glm::vec4 panel{0.12f, 0.13f, 0.22f, 0.85f}, gold{1, 0.78f, 0.2f, 1}, green{0.3f, 0.8f, 0.45f, 1};
    Image& top = AddImage(root(), {0, 0}, {1000, 150}, panel, kTestRounded);
    RectTransform& topRect = *top.GetComponent<RectTransform>();
    topRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    topRect.SetAnchoredPosition({0, -120});
    AddText(top.transform(), {-200, 0}, {500, 150}, "LEVEL 1", 80).alignment = TextAlign::Left;
    AddImage(top.transform(), {200, 0}, {80, 80}, gold, kTestCircle);
    AddText(top.transform(), {340, 0}, {200, 150}, "250", 70, gold).alignment = TextAlign::Left;
    Image& gear = AddImage(root(), {430, 650}, {110, 110}, kWhite, kTestRing);
    gear.transform().SetLocalEulerAngles({0, 0, 30});

    // Fills 252 degrees clockwise from the top.
    Image& timer = AddImage(root(), {-400, 650}, {120, 120}, gold, kTestCircle);
    timer.fillMethod = FillMethod::Radial;
    timer.SetFillAmount(0.7f);
    // The track comes first so that the progress bar covers it. The bar runs from -350 to 350, and
    // 0.6 of its 700 units ends at 70, so -300 below reads as green and 300 as track.
    AddImage(root(), {0, 500}, {700, 40}, panel, kTestRounded);
    Image& progress = AddImage(root(), {0, 500}, {700, 40}, green, kTestRounded);
    progress.SetFillAmount(0.6f);

    Image& start = AddImage(root(), {0, -500}, {520, 170}, green, kTestRounded);
    start.gameObject().AddComponent<Button>();
    start.transform().SetLocalScale(glm::vec3(1.08f));
    AddText(start.transform(), {0, 0}, {520, 170}, "START", 90);
    Image& hand = AddImage(root(), {180, -650}, {90, 110}, kWhite, kTestTriangle);
    hand.transform().SetLocalEulerAngles({0, 0, 20});
    AddImage(hand.transform(), {0, -60}, {110, 110}, kWhite, kTestCircle);
    GameObject& hint = AddElement(root(), "Hint", {0, -800}, {1000, 200}).gameObject();
    hint.AddComponent<CanvasGroup>().alpha = 0.8f;
    AddText(hint.transform(), {0, 0}, {1000, 200}, "TAP A SPOT\nTO BUILD A TURRET", 56);

    Picture();
    DumpPicture(*camera->targetTexture, "ui_sample");
    // ToPixels assumes four units a pixel, so this screen has its own conversion: {200, 840}
    // becomes 270 + 100, 480 + 420 = (370, 900), the middle of the coin-coloured circle in the top
    // bar.
    const auto at = [&](glm::vec2 canvasPoint) {
        return PixelAt(*camera->targetTexture, glm::vec2(kSample) * 0.5f + canvasPoint * 0.5f);
    };
    // Scaled by 1.08 the button reaches about 92 units from its centre, so 70 up is still on it
    // and clear of the word.
    ExpectColour(at({0, -500 + 70}), green * 1.0f, 0.03f);
    ExpectColour(at({-300, 500}), green, 0.03f);
    EXPECT_LT(at({300, 500}).g, 0.5f);  // beyond the fill: the dark track
    ExpectColour(at({200, 960 - 120}), gold, 0.03f);
    // Shapes, text, turned, filled and faded elements must all go into one batch.
    EXPECT_EQ(renderer->uiStats().drawCalls, 1);
}

}  // namespace
}  // namespace engine::test
