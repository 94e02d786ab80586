/*
 * Checks how the camera rig glides to a zoom object once the boss's leap flag is raised. ZoomWorld
 * poses the camera and a "ZoomPos" object apart, FindPos hands that object to the rig, and
 * jumpOnQueen then lets a stepped frame move the camera. The zoom object has to be posed before
 * FindPos, which stores its position. The last test covers the static instance, which stays with
 * the first rig.
 */
#include "game/turrets/camera_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"
#include "tests/game/turrets/gun_world.hpp"

using namespace engine;

namespace {

// The absolute value treats q and -q as the same rotation, and the min keeps a dot product rounded
// above 1 from turning acos into NaN.
float AngleBetween(glm::quat a, glm::quat b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class ZoomWorld : public GunWorld {
public:
    explicit ZoomWorld(float frameTime) : GunWorld(frameTime) {
        camera.transform().SetPosition(kStart);
        camera.transform().SetRotation(Euler(50, 0, 0));
        zoom.transform().SetPosition(kZoom);
        zoom.transform().SetRotation(Euler(10, 0, 0));
    }

    static constexpr glm::vec3 kStart{0, 50, -30};
    static constexpr glm::vec3 kZoom{0, 20, -40};
    GameObject& zoom = world.CreateObject("ZoomPos");
};

TEST(CameraManager, GlidesFiveTimesTheFrameTimeOfTheWayAndJumpsOnSlowFrames) {
    // The share is five times the frame time, capped at 1: 0.02 s gives 0.1, while 0.5 s would
    // give 2.5 and so counts as 1.
    const struct {
        float frameTime;
        float share;  // of the remaining way covered in one frame
    } cases[] = {{0.02f, 0.1f}, {0.1f, 0.5f}, {0.2f, 1}, {0.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameTime) + " s frames");
        ZoomWorld w(c.frameTime);
        Transform& rig = w.camera.transform();
        const float angleBefore = AngleBetween(rig.rotation(), w.zoom.transform().rotation());
        w.rig.FindPos();
        w.level.jumpOnQueen = true;
        w.backend.Step();
        const glm::vec3 expected = ZoomWorld::kStart + (ZoomWorld::kZoom - ZoomWorld::kStart) * c.share;
        EXPECT_NEAR(0, glm::distance(expected, rig.position()), 1e-4f);
        const float angleAfter = AngleBetween(rig.rotation(), w.zoom.transform().rotation());
        // The rotations start 40 degrees apart, so a share of 0.1 should leave 36.
        EXPECT_NEAR(angleBefore * (1 - c.share), angleAfter, 0.5f);
    }
}

TEST(CameraManager, StaysWhereItIsUntilTheBossLeaps) {
    ZoomWorld w(0.02f);
    w.rig.FindPos();
    w.backend.RunFor(1);
    EXPECT_EQ(ZoomWorld::kStart, w.camera.transform().position());
}

TEST(CameraManager, TheZoomPositionIsTakenOnceButItsRotationIsFollowed) {
    ZoomWorld w(0.2f);
    w.rig.FindPos();
    EXPECT_EQ(&w.zoom, w.rig.zoomPos.get());
    // Moved after FindPos, so arriving at kZoom shows a stored position; at 0.2 s one frame covers
    // the whole way.
    w.zoom.transform().SetPosition({5, 5, 5});
    w.zoom.transform().SetRotation(Euler(0, 30, 0));
    w.level.jumpOnQueen = true;
    w.backend.Step();
    EXPECT_EQ(ZoomWorld::kZoom, w.camera.transform().position());
    EXPECT_NEAR(0, AngleBetween(Euler(0, 30, 0), w.camera.transform().rotation()), 0.01f);
}

TEST(CameraManager, TheFirstRigOfTheSceneIsTheInstance) {
    GunWorld w;
    EXPECT_EQ(&w.rig, CameraManager::instance.get());
    w.world.CreateObject("Second Camera").AddComponent<CameraManager>();
    EXPECT_EQ(&w.rig, CameraManager::instance.get());
}

}  // namespace
