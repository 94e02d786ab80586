/*
 * Checks that a WorldLabel attached to a point in the world is drawn at the matching place on the
 * screen, hides behind the camera, fades with age and goes with its object. LabelWorld sets up one
 * labelled point, and the tests move, age or destroy that point. They step the world before
 * reading the drawn label, which is a separate object that catches up only then.
 */
#include "content/world_label.hpp"

#include <gtest/gtest.h>

#include "content/layouts/stage.hpp"
#include "content_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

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

}  // namespace
}  // namespace content
