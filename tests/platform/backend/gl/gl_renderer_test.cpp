/*
 * Draws small scenes through a real OpenGL ES context and checks the pixels and the renderer's
 * counters. Two fixtures set up a camera with a target texture; the tests add objects, call Draw
 * and read the texture back, or read the window's own framebuffer when the main camera is tested.
 * World points are projected with the same camera to find the pixel to look at, so the expected
 * places follow the camera. Colour checks leave room for 8-bit rounding, while counts of draws,
 * instances and uploads are exact.
 */
#include "platform/backend/gl/gl_renderer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/post_process_volume.hpp"
#include "platform/render/procedural_mesh.hpp"
#include "platform/render/render_registry.hpp"
#include "tests/platform/backend/gl/gl_context.hpp"
#include "tests/platform/backend/gl/test_scene.hpp"

namespace engine::test {
namespace {

constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kGreen{0.3f, 0.8f, 0.3f, 1.0f};

std::shared_ptr<const Mesh> Shared(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

// A lit red box standing on a green plane, seen from above and in front. The box is 2 high with
// its centre at y 1, so it rests on the ground at y 0.
class TinyScene : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base leaves only the base's SetUp, so it has to be asked for here before
        // the scene is built.
        if (IsSkipped()) return;
        camera = &AddCamera(world, {0, 7, -9}, {0, 0.5f, 0}, {120, 160});
        AddLight(world, {50, 30, 0});
        AddRenderer(world, Shared(ProceduralMesh::Plane({20, 20})), MakeMaterial(kGreen), {0, 0, 0});
        box = &AddRenderer(world, Shared(ProceduralMesh::Box({2, 2, 2})), MakeMaterial(kRed), {0, 1, 0});
    }

    glm::vec4 Seen(glm::vec3 world) const {
        // The projection uses the camera's own target size, so the point lands on a pixel of that
        // picture. What is seen there is the nearest surface, not necessarily the point itself.
        return PixelAt(*camera->targetTexture, glm::vec2(camera->WorldToScreenPoint(world)));
    }

    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(TinyScene, RedBoxInTheMiddleOfAGreenPlane) {
    Draw();
    DumpPicture(*camera->targetTexture, "tiny_scene");
    const glm::vec4 middle = Seen({0, 1, 0});
    EXPECT_GT(middle.r, 0.5f);
    EXPECT_LT(middle.g, 0.35f);
    EXPECT_LT(middle.b, 0.35f);
    // Three points well clear of the box. Only the lead of green over the other channels is
    // checked, since lighting changes the brightness.
    for (const glm::vec3 ground : {glm::vec3(-6, 0, -4), glm::vec3(6, 0, -4), glm::vec3(0, 0, 6)}) {
        const glm::vec4 seen = Seen(ground);
        EXPECT_GT(seen.g, seen.r + 0.15f) << ground.x << ", " << ground.z;
        EXPECT_GT(seen.g, seen.b + 0.15f) << ground.x << ", " << ground.z;
    }
}

TEST_F(TinyScene, TheSkyShowsTheCameraBackground) {
    Draw();
    // Close to the top edge, above the far end of the plane, where no object covers the
    // background.
    const glm::vec4 sky = PixelAt(*camera->targetTexture, {60, 158});
    const glm::vec4 expected = camera->backgroundColor;
    EXPECT_NEAR(sky.r, expected.r, 0.02f);
    EXPECT_NEAR(sky.g, expected.g, 0.02f);
    EXPECT_NEAR(sky.b, expected.b, 0.02f);
}

// The scene is drawn without and with the shadow and compared with itself, so no absolute
// brightness has to be known. The far point must stay as it was, which rules out a general
// darkening.
TEST_F(TinyScene, ACastShadowDarkensTheGroundBesideTheBox) {
    const glm::vec3 beside{0, 0, -1.2f};  // just in front of the box, as the camera sees it
    const glm::vec3 away{5, 0, 3};
    Draw();
    const glm::vec4 plainBeside = Seen(beside);
    const glm::vec4 plainAway = Seen(away);
    const int drawsWithout = renderer->stats().drawCalls;
    box->castShadow = true;
    Draw();
    DumpPicture(*camera->targetTexture, "tiny_scene_shadow");
    // The extra draw is the box drawn into the shadow map.
    EXPECT_EQ(renderer->stats().drawCalls, drawsWithout + 1);
    EXPECT_LT(Seen(beside).g, plainBeside.g - 0.04f);
    EXPECT_NEAR(Seen(away).g, plainAway.g, 0.01f);
}

// A camera at the origin looking along +z into a 64 x 64 image; fog starts far beyond these scenes.
class FrontView : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        camera = &AddCamera(world, {0, 0, 0}, {0, 0, 1}, {64, 64});
        // Black, so that any colour in the picture comes from something the test added.
        camera->backgroundColor = {0, 0, 0, 1};
    }
    const RenderTexture& image() const { return *camera->targetTexture; }
    glm::vec4 Middle() const { return PixelAt(image(), {32, 32}); }

    // Draws onto the screen instead: a main camera with a green background, the box before it.
    void LookThroughTheMainCamera() {
        Camera& main = AddCamera(world, {0, 0, 0}, {0, 0, 1}, {1, 1});
        // Without a target texture the camera draws to the screen; the 1 x 1 texture it was made
        // with is dropped.
        main.targetTexture = nullptr;
        main.isMain = true;
        main.backgroundColor = {0.2f, 0.6f, 0.4f, 1};
        AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
        // Turned off so that its picture does not add to the draw calls the tests count.
        camera->enabled = false;
    }

    Camera* camera = nullptr;
    // Held by the fixture, so objects sharing it can be drawn together and it outlives each frame.
    // The default box is 1 wide, reaching 0.5 from its centre.
    std::shared_ptr<const Mesh> box = Shared(ProceduralMesh::Box());
};

void ExpectColor(glm::vec4 seen, glm::vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(seen.r, expected.r, tolerance) << what;
    EXPECT_NEAR(seen.g, expected.g, tolerance) << what;
    EXPECT_NEAR(seen.b, expected.b, tolerance) << what;
}

TEST_F(FrontView, UnlitColoursComeOutAsGiven) {
    const glm::vec4 colour{0.8f, 0.3f, 0.2f, 1};
    AddRenderer(world, box, MakeMaterial(colour, "unlit"), {0, 0, 5}, glm::vec3(4));
    Draw();
    // Unlit colours skip the lighting, so the given value must come back within about two and a
    // half steps of 255.
    ExpectColor(Middle(), colour, 2.5f / 255, "unlit");
}

TEST_F(FrontView, EmissionAddsToTheSurfaceColour) {
    auto material = MakeMaterial({0.2f, 0.2f, 0.2f, 1}, "unlit");
    // Emission has red only: red must rise well above its 0.2, while green has to stay at 0.2.
    material->SetColor("_EmissionColor", {0.5f, 0, 0, 1});
    AddRenderer(world, box, material, {0, 0, 5}, glm::vec3(4));
    Draw();
    EXPECT_GT(Middle().r, 0.5f);
    EXPECT_NEAR(Middle().g, 0.2f, 2.5f / 255);
}

// Objects that share both mesh and material are drawn as instances of a single call. A separate
// copy of either would break the batch.
TEST_F(FrontView, FiftyFiveBoxesOfOneMeshAndMaterialAreOneDrawCall) {
    const auto material = MakeMaterial({1, 0, 0, 1});
    for (int i = 0; i < 55; ++i)
        AddRenderer(world, box, material, {static_cast<float>(i % 11) - 5, static_cast<float>(i / 11) - 2, 20});
    // The second frame shows that the counters start anew each frame, while the upload count below
    // keeps the total over both.
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        EXPECT_EQ(renderer->stats().drawCalls, 1);
        EXPECT_EQ(renderer->stats().instances, 55);
        EXPECT_EQ(renderer->stats().triangles, 55 * 12);
    }
    EXPECT_EQ(renderer->meshUploadCount(), 1u) << "the mesh is uploaded once, not per frame";
}

TEST_F(FrontView, TransparentSurfacesAreBlendedOverOpaqueOnes) {
    // The glass is made first, so drawing in creation order would paint the red box over it.
    AddRenderer(world, box, MakeMaterial({0, 0, 1, 0.5f}, "unlit", true), {0, 0, 3}, {3, 3, 0.1f});
    AddRenderer(world, box, MakeMaterial({1, 0, 0, 1}, "unlit"), {0, 0, 6}, glm::vec3(4));
    Draw();
    // Half of the blue and half of the red behind it: (0.5, 0, 0.5).
    ExpectColor(Middle(), {0.5f, 0, 0.5f}, 3.0f / 255, "blue glass over red");
}

// The near glass is created first, so creation order would be wrong here. Drawn that way, blue
// would end on top and give 0.25 red and 0.5 blue instead of the reverse.
TEST_F(FrontView, TransparentSurfacesBlendFromBackToFront) {
    AddRenderer(world, box, MakeMaterial({1, 0, 0, 0.5f}, "unlit", true), {0, 0, 3}, {3, 3, 0.1f});
    AddRenderer(world, box, MakeMaterial({0, 0, 1, 0.5f}, "unlit", true), {0, 0, 5}, {6, 6, 0.1f});
    Draw();
    // Far blue first, near red over it: half red, a quarter blue.
    ExpectColor(Middle(), {0.5f, 0, 0.25f}, 3.0f / 255, "red glass in front of blue glass");
}

TEST_F(FrontView, ABlendShapeMovesVerticesByItsWeight) {
    // The top face rises by 2 at full weight.
    Mesh tall = ProceduralMesh::Box();
    // Only vertices above the middle move. Weights run to 100, so 50 raises the top by 1, from 0.5
    // to 1.5.
    ProceduralMesh::AddBlendShape(tall, "grow", [](glm::vec3 p) { return glm::vec3(0, p.y > 0 ? 2.0f : 0.0f, 0); });
    auto& shape = AddRenderer<SkinnedMeshRenderer>(world, Shared(tall), MakeMaterial({1, 1, 1, 1}, "unlit"), {0, 0, 5});
    struct Case {
        float weight;
        float topReached;  // world y of the box's top
    };
    std::vector<std::uint8_t> previous;
    for (const Case c : {Case{0, 0.5f}, Case{50, 1.5f}, Case{100, 2.5f}}) {
        shape.SetBlendShapeWeight(0, c.weight);
        Draw();
        DumpPicture(image(), "blend_shape_" + std::to_string(static_cast<int>(c.weight)));
        // Probes 0.2 under and 0.2 over the expected top, at z 4.5, where the front face of the
        // box at z 5 stands.
        const auto below = glm::vec2(camera->WorldToScreenPoint({0, c.topReached - 0.2f, 4.5f}));
        const auto above = glm::vec2(camera->WorldToScreenPoint({0, c.topReached + 0.2f, 4.5f}));
        EXPECT_GT(PixelAt(image(), below).r, 0.9f) << "weight " << c.weight;
        EXPECT_LT(PixelAt(image(), above).r, 0.1f) << "weight " << c.weight;
        // Each weight must change the picture; for the first one the comparison is with an empty
        // vector.
        EXPECT_NE(image().rgba, previous) << "weight " << c.weight;
        previous = image().rgba;
    }
}

TEST_F(FrontView, AllParticlesOfAllEffectsAreOneDraw) {
    for (float x : {-1.0f, 1.0f}) {
        GameObject& object = world.CreateObject("Burst");
        object.transform().SetPosition({x, 0, 6});
        ParticleEffect& effect = object.AddComponent<ParticleEffect>();
        effect.burst.color = {1, 0.8f, 0.2f, 1};
        // Without speed and gravity the particles stay at their object, so the pixel to look at is
        // known. At size 1.5 they reach 0.75 to each side, which leaves the middle between the
        // bursts at x -1 and 1 empty.
        effect.burst.speed = 0;
        effect.burst.gravity = 0;
        effect.burst.size = 1.5f;
    }
    Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // Both effects together, 16 particles each.
    EXPECT_EQ(renderer->stats().instances, 32);
    EXPECT_GT(PixelAt(image(), glm::vec2(camera->WorldToScreenPoint({1, 0, 6}))).r, 0.5f);
    EXPECT_LT(Middle().r, 0.05f) << "nothing between the two bursts";
}

TEST_F(FrontView, AVignetteDarkensTheCornersOnly) {
    // The front face is 5 away and 10 wide, which spans 45 degrees to each side, so the corners
    // are compared on white and not on background.
    AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}, "unlit"), {0, 0, 10}, glm::vec3(10));
    PostProcessVolume& volume = camera->gameObject().AddComponent<PostProcessVolume>();
    // The vignette is optional in the volume and has to be created before its intensity can be
    // set.
    volume.vignette.emplace();
    volume.vignette->intensity.Set(1);
    Draw();
    EXPECT_GT(Middle().r, 0.95f);
    EXPECT_LT(PixelAt(image(), {1, 1}).r, 0.7f);
    // One draw for the box and one for the pass that applies the vignette.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(FrontView, FarSurfacesFadeIntoTheBackgroundColour) {
    renderer->fog = {5, 30, 0.8f};
    camera->backgroundColor = {0.2f, 0.4f, 1.0f, 1};
    const auto material = MakeMaterial({1, 0, 0, 1}, "unlit");
    AddRenderer(world, box, material, {-1, 0, 3});
    AddRenderer(world, box, material, {10, 0, 40}, glm::vec3(12));
    Draw();
    // The faces nearest the camera are looked at: 3 - 0.5 = 2.5 for the near box and 40 - 6 = 34
    // for the far one. They stand on opposite sides of the view, so neither hides the other.
    const glm::vec4 near = PixelAt(image(), glm::vec2(camera->WorldToScreenPoint({-1, 0, 2.5f})));
    const glm::vec4 far = PixelAt(image(), glm::vec2(camera->WorldToScreenPoint({10, 0, 34})));
    ExpectColor(near, {1, 0, 0}, 2.5f / 255, "near, before the fog");
    // The far red must have moved towards the mostly blue background; how far is left open.
    EXPECT_LT(far.r, 0.8f);
    EXPECT_GT(far.b, 0.5f);
}

TEST_F(FrontView, TheWorldCanAskForAPictureAtAnyTime) {
    AddRenderer(world, box, MakeMaterial({0, 1, 0, 1}, "unlit"), {0, 0, 5}, glm::vec3(4));
    RenderTexture picture{16, 16, {}};
    Camera& other = AddCamera(world, {0, 0, 0}, {0, 0, 1}, {1, 1});
    other.targetTexture = nullptr;
    // A renderer answers such requests only once it has drawn this world, so the same call fails
    // here and works after the first Draw.
    EXPECT_FALSE(world.Get<RenderRegistry>().RenderNow(other, picture)) << "no renderer has seen the world yet";
    Draw();
    // The picture's own 16 x 16 size counts, not the camera's, and is filled with four bytes a
    // pixel.
    ASSERT_TRUE(world.Get<RenderRegistry>().RenderNow(other, picture));
    ASSERT_EQ(picture.rgba.size(), 16u * 16 * 4);
    EXPECT_GT(PixelAt(picture, {8, 8}).g, 0.9f);
    // Destroyed while the world and the window live on; the registry must then refuse the request
    // instead of calling the old renderer.
    renderer.reset();
    EXPECT_FALSE(world.Get<RenderRegistry>().RenderNow(other, picture)) << "a renderer that is gone draws nothing";
}

TEST_F(FrontView, ATargetOfNoSizeOrTooLargeIsRefusedWithALogLine) {
    // An empty size, a negative height and a width of 1048576. Each is refused on its own, with
    // one line naming the width and no pixel memory taken.
    for (const glm::ivec2 size : {glm::ivec2(0, 0), glm::ivec2(64, -1), glm::ivec2(1 << 20, 8)}) {
        RenderTexture target{size.x, size.y, {}};
        Log::StartCapture();
        EXPECT_FALSE(renderer->RenderToTexture(*camera, target)) << size.x << " x " << size.y;
        const std::vector<std::string> lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u) << size.x << " x " << size.y;
        EXPECT_NE(lines[0].find(std::to_string(size.x)), std::string::npos) << lines[0];
        EXPECT_TRUE(target.rgba.empty());
    }
}

TEST_F(FrontView, ADamagedMeshIsLeftOutAndNamedOnce) {
    Mesh damaged = ProceduralMesh::Box();
    damaged.name = "Broken";
    // One normal fewer than vertices, so the arrays no longer match.
    damaged.normals.pop_back();
    AddRenderer(world, Shared(damaged), MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
    AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
    Log::StartCapture();
    Draw();
    // The second identical frame would repeat the message if it were given per frame.
    Draw();
    const std::vector<std::string> lines = Log::StopCapture();
    // The intact box beside it is still drawn; one bad mesh does not cost the frame.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_NE(line.find("Broken"), std::string::npos) << line;
    EXPECT_LE(lines.size(), 2u) << "said on the first frame only";
}

TEST_F(FrontView, MeshesThatAreGoneLeaveTheCache) {
    // This mesh is held by its renderer component alone, so replacing it below frees the last
    // owner outside the cache, unlike the fixture's box.
    auto& first = AddRenderer(world, Shared(ProceduralMesh::Box()), MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
    AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
    Draw();
    EXPECT_EQ(renderer->cachedMeshCount(), 2u);
    first.mesh = Shared(ProceduralMesh::Sphere());
    Draw();
    // Two frames follow the change, so the cache may need the second one to let the old mesh go.
    Draw();
    EXPECT_EQ(renderer->cachedMeshCount(), 2u) << "the replaced box was released";
    // Two boxes and the sphere, each uploaded once; clearing the cache must not upload the
    // remaining box again.
    EXPECT_EQ(renderer->meshUploadCount(), 3u);
}

TEST_F(FrontView, TheMainCameraDrawsOntoTheScreen) {
    LookThroughTheMainCamera();
    Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    // Rendering may leave another framebuffer bound, so the screen's is bound before reading.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The background's green of 0.6 is 153 of 255.
    EXPECT_NEAR(pixel[1], 153, 2) << "the screen's corner shows the main camera's background";
}

// A window wider than the frame: the bars either side in the bar colour, the frame's corners in the camera's
// background and its middle on the box; a pixel across the bar's edge is the frame's.
TEST_F(FrontView, AFrameNarrowerThanTheWindowHasBarsEitherSide) {
    LookThroughTheMainCamera();
    renderer->barColor = {0.8f, 0.0f, 0.0f, 1};
    // Half as wide as high: 64 * 0.5 = 32 wide, and (64 - 32) / 2 = 16 left on either side.
    const ScreenFrame frame = FitScreenFrame({64, 64}, 0.5f);  // 32 x 64 from x 16
    ASSERT_EQ(frame.origin, glm::ivec2(16, 0));
    // The world has to know the frame's size, not the window's, so that the camera's view fits the
    // narrow shape.
    world.SetScreenSize(frame.size);
    renderer->Render(world, frame);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    struct Case {
        glm::ivec2 pixel;
        int red, green;
        const char* what;
    };
    // Pixels 15 and 16 are the two sides of the left edge, 47 and 48 those of the right, so a
    // frame one pixel off fails. The bar's red of 0.8 is 204; the background's 0.2 and 0.6 are 51
    // and 153.
    for (const Case c : {Case{{0, 0}, 204, 0, "left bar"}, Case{{15, 40}, 204, 0, "left bar's inner edge"},
                         Case{{63, 63}, 204, 0, "right bar"}, Case{{48, 20}, 204, 0, "right bar's inner edge"},
                         Case{{16, 0}, 51, 153, "frame's corner"}, Case{{47, 63}, 51, 153, "frame's far corner"},
                         Case{{32, 32}, 202, 202, "the lit box in the frame's middle"}}) {
        std::uint8_t pixel[4] = {0, 0, 0, 0};
        glReadPixels(c.pixel.x, c.pixel.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], c.red, 12) << c.what;
        EXPECT_NEAR(pixel[1], c.green, 12) << c.what;
    }
}

// Drawn at half the screen's pixels and stretched over them, the screen shows the same picture: the background at
// the corners, the lit box in the middle; the bars beside a narrow frame stay sharp.
TEST_F(FrontView, AtHalfTheScreensPixelsThePictureIsTheSameStretched) {
    LookThroughTheMainCamera();
    renderer->barColor = {0.8f, 0.0f, 0.0f, 1};
    const ScreenFrame frame = FitScreenFrame({64, 64}, 0.5f);
    world.SetScreenSize(frame.size);
    // Draws at the given scale and reads the whole window at once, so the two pictures can be
    // compared at the same pixels.
    const auto read = [&](float scale) {
        renderer->Render(world, frame, scale);
        std::vector<std::uint8_t> rgba(64 * 64 * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    };
    const std::vector<std::uint8_t> whole = read(1);
    const std::vector<std::uint8_t> half = read(0.5f);
    struct Case {
        glm::ivec2 pixel;
        const char* what;
    };
    // The points lie two or more pixels inside their areas, because stretching may soften the
    // edges within the frame.
    for (const Case c : {Case{{2, 30}, "left bar"}, Case{{60, 30}, "right bar"}, Case{{18, 2}, "frame's corner"},
                         Case{{45, 61}, "frame's far corner"}, Case{{32, 32}, "the lit box in the frame's middle"}}) {
        // Rows of 64 pixels with four bytes each: pixel (18, 2) begins at 4 * (2 * 64 + 18) = 584.
        const std::size_t at = 4 * (static_cast<std::size_t>(c.pixel.y) * 64 + static_cast<std::size_t>(c.pixel.x));
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(half[at + channel], whole[at + channel], 12) << c.what << ", channel " << channel;
    }
    // Stretching the smaller picture over the screen is not counted as a draw call.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

}  // namespace
}  // namespace engine::test
