#include "content/world_label.hpp"

#include <gtest/gtest.h>

#include "content/layouts/stage.hpp"
#include "content_world.hpp"
#include "device_screens.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"

namespace content {
namespace {

using engine::GameObject;

// The first step brings the scene up before the point is added; the second lets the label create
// its drawn object, without which Drawn would throw from at(0).
struct LabelWorld : ContentWorld {
    LabelWorld() {
        backend.Step();
        GameObject& object = world.CreateObject("Point");
        object.transform().SetPosition(kQueenPlace);
        auto& label = object.AddComponent<WorldLabel>();
        label.text = "+7";
        label.lift = 2;
        point = object;
        backend.Step();
    }
    GameObject& Drawn() const { return *Named("Point Label").at(0); }
    const engine::Text& Face() const {
        return *Drawn().transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    }

    engine::Ref<GameObject> point;
};

TEST(WorldLabel, SitsOnItsPointOnTheScreen) {
    LabelWorld w;
    const engine::Camera& camera = *engine::Camera::main();
    for (const glm::vec3 place : {kQueenPlace, glm::vec3(10, 0, 40)}) {
        w.point->transform().SetPosition(place);
        w.backend.Step();
        // The lift of 2 raises the anchor above the point before projection.
        const glm::vec2 expected(camera.WorldToScreenPoint(place + glm::vec3(0, 2, 0)));
        const glm::vec2 drawn = w.Face().GetComponent<engine::RectTransform>()->screenCentre();
        EXPECT_NEAR(drawn.x, expected.x, 0.5f);
        EXPECT_NEAR(drawn.y, expected.y, 0.5f);
        EXPECT_TRUE(w.Drawn().activeSelf());
    }
}

TEST(WorldLabel, IsHiddenWhileItsPointIsBehindTheCamera) {
    LabelWorld w;
    const engine::Transform& eye = engine::Camera::main()->transform();
    // Five units straight back from the eye, where a projection alone could still give a plausible
    // screen position.
    w.point->transform().SetPosition(eye.position() - eye.forward() * 5.0f);
    w.backend.Step();
    EXPECT_FALSE(w.Drawn().activeSelf());
    w.point->transform().SetPosition(kQueenPlace);
    w.backend.Step();
    EXPECT_TRUE(w.Drawn().activeSelf());
}

TEST(WorldLabel, FadesOverItsLifeAndGoesWithItsObject) {
    LabelWorld w;
    EXPECT_GT(w.Face().color.a, 0.95f);
    w.backend.RunFor(0.5f);
    EXPECT_NEAR(w.Face().color.a, 0.5f, 0.05f);
    w.backend.RunFor(0.6f);
    // At 1.1 seconds the one-second life is over, and alpha must stop at exactly 0 instead of
    // going negative.
    EXPECT_EQ(w.Face().color.a, 0.0f);
    const engine::Ref<GameObject> drawn(w.Drawn());
    engine::Destroy(*w.point);
    w.backend.Step();
    EXPECT_FALSE(drawn);
}

// Once the level is won or lost, no label shows over the end panel's band or box.
TEST(WorldLabel, IsHiddenOnceTheLevelIsDecided) {
    for (const bool won : {true, false}) {
        LabelWorld w;
        ASSERT_TRUE(w.Drawn().activeSelf());
        won ? LevelManager::instance->Success() : LevelManager::instance->Fail(FailCause::QueenOverrun);
        w.backend.Step();
        EXPECT_FALSE(w.Drawn().activeSelf()) << (won ? "won" : "lost");
    }
}

// A kill's money label floats up a little over the spot where the minion died, all its life, wherever on the field
// that is, between the point over the kill and that point a little higher: its object flies up 30 units in its second,
// which once took the text to the top of the playfield at once, where it stood for the rest of its life.
TEST(WorldLabel, AKillsLabelFloatsUpByItsKill) {
    constexpr float kLift = 2.5f;   // where the label starts, over the dead minion
    constexpr float kFloat = 3.5f;  // the most it may float up from there, scene units
    ContentWorld w;
    w.backend.Step();
    const engine::Camera& camera = *engine::Camera::main();
    for (const glm::vec3 place : {kQueenPlace + glm::vec3(4, 0, 4), glm::vec3(0, 0, 20), glm::vec3(-8, 0, 40)}) {
        engine::Instantiate(w.world.resources().Load("RedDead"), place, glm::quat(1, 0, 0, 0));
        const glm::vec2 start(camera.WorldToScreenPoint(place + glm::vec3(0, kLift, 0)));
        const glm::vec2 highest(camera.WorldToScreenPoint(place + glm::vec3(0, kLift + kFloat, 0)));
        int seen = 0;
        for (float t = 0; t < 1.0f; t += w.backend.frameTime()) {
            w.backend.Step();
            for (GameObject* label : w.Named("Income Label")) {
                if (!label->activeInHierarchy()) continue;
                ++seen;
                const glm::vec2 at =
                    label->transform().Find("Text")->gameObject().GetComponent<engine::RectTransform>()->screenCentre();
                const glm::vec2 low = glm::min(start, highest) - 2.0f, high = glm::max(start, highest) + 2.0f;
                EXPECT_TRUE(at.x >= low.x && at.x <= high.x && at.y >= low.y && at.y <= high.y)
                    << "the kill at z " << place.z << ", " << t << " s on: the label at " << at.x << ", " << at.y
                    << ", off its kill's " << start.x << ", " << start.y << " to " << highest.x << ", " << highest.y;
            }
        }
        EXPECT_GT(seen, 50) << place.z;
        w.backend.RunFor(0.2f);
    }
}

// The playfield's place on the screen, pixels: the bounds of its ground corners as the camera sees them, on the screen.
engine::Rect PlayfieldOnScreen(const engine::Camera& camera) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (const float x : {kPlayfieldMin.x, kPlayfieldMax.x})
        for (const float z : {kPlayfieldMin.y, kPlayfieldMax.y}) {
            const glm::vec2 corner(camera.WorldToScreenPoint({x, 0, z}));
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    low = glm::max(low, glm::vec2(0));
    high = glm::min(high, glm::vec2(camera.pixelSize()));
    return {low, high - low};
}

// A kill's money label rises from where the minion died, at the far end of the field as near the queen, and its text
// stays inside the playfield on the screen all its life, on every device screen.
TEST(WorldLabel, AKillsLabelStaysInsideThePlayfieldAllItsLife) {
    for (const DeviceScreen& screen : DeviceScreens()) {
        SCOPED_TRACE(screen.name);
        ContentWorld w;
        w.world.SetScreenSize(screen.size);
        w.backend.Step();
        const engine::Camera& camera = *engine::Camera::main();
        const engine::Rect playfield = PlayfieldOnScreen(camera);
        const glm::vec3 places[] = {{kPlayfieldMin.x + 1, 0, kPlayfieldMax.y - 1},
                                    {kPlayfieldMax.x - 1, 0, kPlayfieldMax.y - 1},
                                    {0, 0, 20},
                                    kQueenPlace};
        for (const glm::vec3& place : places)
            engine::Instantiate(w.world.resources().Load("RedDead"), place, glm::quat(1, 0, 0, 0));
        int seen = 0;
        for (float t = 0; t < 1.0f; t += w.backend.frameTime()) {
            w.backend.Step();
            for (GameObject* label : w.Named("Income Label")) {
                if (!label->activeInHierarchy()) continue;
                const engine::Text& face = *label->transform().Find("Text")->gameObject().GetComponent<engine::Text>();
                if (face.color.a <= 0) continue;
                ++seen;
                const engine::Rect drawn = engine::TextScreenRect(face);
                EXPECT_TRUE(playfield.Contains(drawn.min) && playfield.Contains(drawn.max()))
                    << "at " << t << " s: \"" << face.text << "\" from " << drawn.min.x << ", " << drawn.min.y << " to "
                    << drawn.max().x << ", " << drawn.max().y << "; the playfield to " << playfield.max().y;
            }
        }
        EXPECT_GT(seen, 4 * 50) << "every label seen most of its life";
    }
}

}  // namespace
}  // namespace content
