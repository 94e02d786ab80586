/*
 * Covers small scene scripts, each in a bare world of its own: the slot count of the end board,
 * the pulsing and gliding jelly, the rising income label and two effects that remove themselves.
 * The backend advances by a fixed frame time, so the expected values follow from counting frames
 * or adding up seconds. Scripts begin their work in the first step, and times are measured from
 * there.
 */
#include <gtest/gtest.h>

#include "game/flow/game_manager.hpp"
#include "game/waves/dead_part_two.hpp"
#include "game/waves/dead_particles.hpp"
#include "game/waves/end_game_board.hpp"
#include "game/waves/income_ui.hpp"
#include "game/waves/jelly_controller.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/jelly_body.hpp"

using namespace engine;

namespace {

TEST(EndGameBoard, EmptySlotsFollowTheLevel) {
    // Level 1 gives 3 slots and the higher levels tried here give 6. Level 0 matches neither and
    // keeps the 4 set on the board, which is why that value differs from both results.
    const struct {
        int level, emptySlot;
    } cases[] = {{1, 3}, {2, 6}, {5, 6}, {6, 6}, {11, 6}, {0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        World world;
        HeadlessBackend backend(world);
        auto& manager = world.CreateObject("GameManager").AddComponent<GameManager>();
        // The instance is set before the first step so that the board finds the level when it
        // starts.
        GameManager::instance = manager;
        manager.level = c.level;
        auto& board = world.CreateObject("Board").AddComponent<EndGameBoard>();
        board.emptySlot = 4;  // the scene's value
        backend.Step();
        backend.Step();
        EXPECT_EQ(c.emptySlot, board.emptySlot);
        EXPECT_EQ(c.emptySlot, board.maxJelly);
        // The instance is static and would outlive this round's world, so it is cleared before the
        // world goes.
        GameManager::instance.Reset();
    }
}

TEST(JellyController, DampingSwingsLinearlyAndTheJellyGlides) {
    World world;
    HeadlessBackend backend(world, 0.01f);
    auto& object = world.CreateObject("Jelly");
    auto& body = object.AddComponent<JellyBody>();
    auto& jelly = object.AddComponent<JellyController>();
    // The duration is one swing, not the whole pulse: 2 s up from 0.05 to 0.75 and 2 s down again.
    // After 1 s the value is the mean, 0.40.
    jelly.duration = 2;
    object.transform().SetLocalEulerAngles({0, 90, 0});  // forward is +x
    backend.Step();  // starts
    EXPECT_NEAR(0.05f, body.damping, 1e-3f) << "the pulse starts at 0.05";
    backend.RunFor(1);
    EXPECT_NEAR(0.40f, body.damping, 0.01f) << "halfway, linearly";
    backend.RunFor(1);
    EXPECT_NEAR(0.75f, body.damping, 0.01f);
    backend.RunFor(2);
    EXPECT_NEAR(0.05f, body.damping, 0.01f) << "and back again";
    EXPECT_NEAR(0, object.transform().position().x, 1e-4f) << "speed 0 stays in place";

    // The turn of 90 degrees made forward +x, so 3 units a second must show up in x alone and
    // leave z at 0.
    jelly.speed = 3;
    backend.RunFor(1);
    EXPECT_NEAR(3, object.transform().position().x, 0.05f);
    EXPECT_NEAR(0, object.transform().position().z, 1e-3f);
}

// The rise is per frame and not per second: in its one second the label climbs about 30 units at
// 60 fps but only 15 at 30 fps.
TEST(IncomeUI, RisesHalfAUnitAFrameAndLivesOneSecond) {
    for (const int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        World world;
        HeadlessBackend backend(world, 1.0f / static_cast<float>(fps));
        auto& cameraObject = world.CreateObject("Camera");
        cameraObject.AddComponent<Camera>().isMain = true;
        cameraObject.transform().SetPosition({0, 0, -50});
        auto& label = world.CreateObject("Income");
        label.AddComponent<IncomeUI>();
        const Ref<GameObject> ref(label);
        backend.Step();  // Start
        const float startY = label.transform().position().y;
        float lastY = startY;
        while (ref) {
            // The height is saved before each step because the label may be gone after it. The
            // last saved height can therefore lack one frame's rise of 0.5, which the tolerance of
            // 0.51 allows for.
            lastY = ref->transform().position().y;
            backend.Step();
            if (!ref) break;
            const glm::vec3 toCamera = glm::normalize(cameraObject.transform().position() - ref->transform().position());
            EXPECT_GT(glm::dot(ref->transform().forward(), toCamera), 0.999f) << "faces the camera";
        }
        EXPECT_NEAR(0.5f * static_cast<float>(fps), lastY - startY, 0.51f);
        EXPECT_NEAR(1.0, world.clock().time, 2.5 / fps);
    }
}

TEST(EffectObjects, RemoveThemselvesAfterTheirTime) {
    World world;
    HeadlessBackend backend(world, 0.1f);
    auto& a = world.CreateObject("a");
    a.AddComponent<DeadParticles>();
    auto& b = world.CreateObject("b");
    b.AddComponent<DeadPart2>();
    // Both effects start at 0.1 s, so their removals fall due at 1.6 s and 3.1 s. Each is checked
    // on both sides of its moment, and the Refs show the removal by turning empty.
    const Ref<GameObject> particles(a), part2(b);
    backend.Step();  // both start at 0.1 s
    backend.RunFor(1.35f);
    EXPECT_TRUE(particles);
    backend.RunFor(0.1f);
    EXPECT_FALSE(particles) << "gone 1.5 s after its start";
    backend.RunFor(1.4f);
    EXPECT_TRUE(part2);
    backend.RunFor(0.1f);
    EXPECT_FALSE(part2) << "gone 3 s after its start";
}

}  // namespace
