/*
 * Plays level 1 headless and checks the colours of the drawn picture: green ground, tan road, far
 * fade, start button, title and red minions. Each test calls Begin, skipping where no context can
 * be made, then TakeAt, which sets the camera and picture that the sampling helpers read. World
 * points taken from the layout and its path are projected through that camera to pixels, while
 * interface rectangles are used as pixels directly, which holds because every picture here is
 * taken at the sim's own screen size. Colours are judged by channel differences rather than exact
 * values, so shading may vary a little.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/layouts/stage.hpp"
#include "platform/core/game_object.hpp"
#include "platform/path/spline_path_component.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/render/game_picture.hpp"

namespace app::test {
namespace {

using engine::GameObject;

// A picture before second 1 still shows the unstarted level, and one after second 2 shows it
// running with the skip pressed.
constexpr const char* kStartAndSkip = "1 press start\n2 press skip\n";

// Green must lead both other channels: (0.4, 0.6, 0.4) passes, since 0.6 exceeds 0.5 and 0.55. No
// colour passes both this and RoadTan, which needs red above green.
bool GroundGreen(glm::vec4 c) { return c.g > c.r + 0.1f && c.g > c.b + 0.15f; }
bool RoadTan(glm::vec4 c) { return c.r > c.b + 0.2f && c.r > c.g && c.g > c.b + 0.1f; }
bool RedDominant(glm::vec4 c) { return c.r > 0.5f && c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
// The weakest channel decides, so a bright but saturated colour fails and near-white passes.
bool Light(glm::vec4 c) { return std::min({c.r, c.g, c.b}) > 0.85f; }

class LevelOnePicture : public GamePicture {
protected:
    // Points along the middle of the road, from the layout's path.
    std::vector<glm::vec3> RoadPoints() const {
        std::vector<glm::vec3> points;
        GameObject* layout = engine::FindWithTag("sc");
        if (!layout) return points;
        const auto* path = layout->GetComponent<engine::SplinePathComponent>();
        // Gives nine points, at 0.1 to 0.9 of the path. The bound lies between steps so that
        // rounding in the repeated addition can't add a tenth near the path's end.
        for (double percent = 0.1; percent < 0.95; percent += 0.1)
            points.push_back(path->path.Evaluate(percent).position);
        return points;
    }

    // Points of open ground in sight: clear of the road with its edge, the build spots, the decoration and the
    // queen with her slots, and of the interface.
    std::vector<glm::vec3> GroundPoints() const {
        const content::Layout& layout = *player->content().FindLayout(1);
        std::vector<glm::vec3> road;
        GameObject* sc = engine::FindWithTag("sc");
        const auto* path = sc->GetComponent<engine::SplinePathComponent>();
        // About 500 samples stand in for the road's curve, as clear measures distance to points
        // and not to the segments between them.
        for (double percent = 0; percent <= 1.0; percent += 0.002)
            road.push_back(path->path.Evaluate(percent).position);
        // Distance is taken on the ground plane, ignoring height, so a raised decoration keeps
        // ground points away just as a flat one does.
        auto clear = [](glm::vec3 p, const std::vector<glm::vec3>& others, float distance) {
            return std::none_of(others.begin(), others.end(), [&](glm::vec3 o) {
                return glm::distance(glm::vec2(p.x, p.z), glm::vec2(o.x, o.z)) < distance;
            });
        };
        std::vector<glm::vec3> things = layout.buildSpots;
        for (const content::Decoration& d : layout.decoration) things.push_back(d.position);
        if (layout.hint) things.push_back(*layout.hint);
        // The road's edge ends a unit and a half beyond the walking band; a unit beyond it is ground.
        const float offRoad = content::kWalkHalfWidth + 2.5f;
        std::vector<glm::vec3> points;
        // A grid of two units, starting one unit inside the playfield's edges. Needs a picture
        // taken first, because the interface check projects through camera.
        for (float z = content::kPlayfieldMin.y + 1; z < content::kPlayfieldMax.y - 1; z += 2)
            for (float x = content::kPlayfieldMin.x + 1; x < content::kPlayfieldMax.x - 1; x += 2) {
                const glm::vec3 p{x, 0, z};
                if (clear(p, road, offRoad) && clear(p, things, 4) && clear(p, {content::kQueenPlace}, 8) &&
                    !UnderInterface(glm::vec2(camera->WorldToScreenPoint(p))))
                    points.push_back(p);
            }
        return points;
    }

    // Whether an opaque interface picture covers a screen point.
    bool UnderInterface(glm::vec2 point) const {
        for (const auto& object : player->world().objects()) {
            const auto* image = object->GetComponent<engine::Image>();
            if (!image || !image->enabled || !object->activeInHierarchy()) continue;
            // The image's own alpha and its groups' fading count together: 0.8 under an effective
            // 0.5 gives 0.4, which is ignored.
            if (image->color.a * engine::CanvasGroup::EffectiveAlpha(*object) < 0.5f) continue;  // faded out
            // The whole rectangle counts as covered, even where the image's shape leaves corners
            // open, so points are dropped too readily rather than too rarely.
            if (object->GetComponent<engine::RectTransform>()->screenRect().Contains(point)) return true;
        }
        return false;
    }

    // The interface element of that name and its rectangle in the picture.
    engine::Rect RectOf(const char* name) const {
        GameObject* object = engine::FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
};

TEST_F(LevelOnePicture, BeforeTheStartTheGroundIsGreenAndTheRoadTan) {
    if (!Begin(1)) GTEST_SKIP() << kNoContext;
    TakeAt(0.5);
    engine::test::DumpPicture(picture, "level1_before_start");
    const std::vector<glm::vec3> ground = GroundPoints();
    // Without a minimum, a filter that rejected every point would let the loop below pass with
    // nothing checked.
    ASSERT_GE(ground.size(), 6u);
    std::printf("ground points seen: %zu\n", ground.size());
    for (const glm::vec3 p : ground) {
        const glm::vec4 c = Seen(p);
        EXPECT_TRUE(GroundGreen(c)) << "ground at " << p.x << ", " << p.z << ": " << c.r << " " << c.g << " " << c.b;
    }
    const std::vector<glm::vec3> road = RoadPoints();
    ASSERT_GE(road.size(), 8u);
    for (const glm::vec3 p : road) {
        const glm::vec4 c = Seen(p);
        EXPECT_TRUE(RoadTan(c)) << "road at " << p.x << ", " << p.z << ": " << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(LevelOnePicture, TheFarEdgeFadesTowardTheCameraBackground) {
    if (!Begin(1)) GTEST_SKIP() << kNoContext;
    TakeAt(0.5);
    // The camera looks down on the field and sees no sky; the far ground fades into its background colour.
    const glm::vec3 background(camera->backgroundColor);
    // The picture's origin is bottom-left, so the far ground is sampled near the top and the near
    // ground near the bottom, in the same column.
    const glm::vec3 far(At({40, picture.height - 8.0f}));
    const glm::vec3 near(At({40, 40}));
    EXPECT_LT(glm::distance(far, background), glm::distance(near, background) - 0.05f)
        << far.r << " " << far.g << " " << far.b;
    EXPECT_TRUE(GroundGreen(glm::vec4(near, 1)));
}

TEST_F(LevelOnePicture, TheStartButtonAndTheLevelTitleAreShownUntilTheStart) {
    if (!Begin(1, kStartAndSkip)) GTEST_SKIP() << kNoContext;
    TakeAt(0.5);

    GameObject* start = engine::FindByName("StartButton");
    ASSERT_NE(start, nullptr);
    // The face inside the button's rim.
    GameObject* face = nullptr;
    for (int i = 0; i < start->transform().childCount() && !face; ++i)
        if (start->transform().GetChild(i).gameObject().name == "Face")
            face = &start->transform().GetChild(i).gameObject();
    ASSERT_NE(face, nullptr);
    const glm::vec3 expected = glm::vec3(face->GetComponent<engine::Image>()->color);
    const engine::Rect button = face->GetComponent<engine::RectTransform>()->screenRect();
    // Beside the label, clear of the rounded corners and of the bevel's bands.
    for (const glm::vec2 p : {glm::vec2(button.min.x + button.size.x * 0.08f, button.centre().y),
                              glm::vec2(button.max().x - button.size.x * 0.08f, button.centre().y),
                              glm::vec2(button.centre().x, button.min.y + button.size.y * 0.16f)}) {
        const glm::vec3 seen(At(p));
        // A distance over three channels: all of them may be off by about 0.046 at once, or a
        // single one by 0.08.
        EXPECT_LT(glm::distance(seen, expected), 0.08f)
            << p.x << ", " << p.y << ": " << seen.r << " " << seen.g << " " << seen.b;
    }

    GameObject* title = engine::FindByName("LevelText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "LEVEL 1");
    const engine::Rect rect = RectOf("LevelText");
    // A test that accepts everything counts the samples at the same step, so the light pixels are
    // compared as a share: of 4500 samples, more than 375 must be light.
    const int samples = Count(picture, rect, [](glm::vec4) { return true; });
    const int light = Count(picture, rect, Light);
    EXPECT_GT(light, samples / 12) << light << " of " << samples;

    // Once the level runs the main panel is gone, and so are the title's light pixels.
    TakeAt(4.0);
    // The rectangle measured before the start is reused, so the same pixels are compared: 400
    // light ones before allow at most 39 now.
    EXPECT_LT(Count(picture, rect, Light), light / 10);
}

TEST_F(LevelOnePicture, RedMinionsWalkTheRoadAfterStartAndSkip) {
    if (!Begin(1, kStartAndSkip)) GTEST_SKIP() << kNoContext;
    TakeAt(4.0);
    engine::test::DumpPicture(picture, "level1_mid_wave");
    int seen = 0;
    for (GameObject* minion : engine::FindAllWithTag("RedEnemy")) {
        const glm::vec3 screen = camera->WorldToScreenPoint(minion->transform().position());
        ASSERT_GT(screen.z, 0);
        // The tutorial's hand may stand over one.
        if (UnderInterface(glm::vec2(screen))) continue;
        // A box of 60 pixels centred on the minion: one at (500, 900) is searched from 470 to 530
        // across and 870 to 930 up. More than 40 of its 3600 pixels must be red.
        const engine::Rect around{glm::vec2(screen) - glm::vec2(30), glm::vec2(60)};
        EXPECT_GT(Count(picture, around, RedDominant, 1), 40) << minion->name << " at " << screen.x << ", " << screen.y;
        ++seen;
    }
    // Keeps the test from passing when no minion was found or the interface hid them all.
    EXPECT_GE(seen, 3);
}

TEST_F(LevelOnePicture, NoRedIsOnTheRoadBeforeTheWave) {
    if (!Begin(1)) GTEST_SKIP() << kNoContext;
    TakeAt(0.5);
    const engine::Rect whole{{0, 0}, glm::vec2(kSimScreen)};
    // Also a control for the minion test: neither scenery nor interface may pass as red. At a step
    // of 3, any solid red patch of 3 by 3 pixels is hit.
    EXPECT_EQ(Count(picture, whole, RedDominant, 3), 0);
}

}  // namespace
}  // namespace app::test
