#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/world.hpp"

namespace engine {
namespace {

// Writes down the frame in which its object goes.
class GoneAt : public Component {
public:
    explicit GoneAt(std::uint64_t& frame) : frame_(&frame) {}
    void OnDestroy() override { *frame_ = world().clock().frameCount; }

private:
    std::uint64_t* frame_;
};

// Game time adds float frame times, which round below the true length for frames like 0.45 s and 0.9 s:
// after 20 such frames the clock is short of the length by more than a tenth of a microsecond.
TEST(GameTime, ADelayedDestroyAWaitAndATweenOfEqualLengthEndInTheSameFrame) {
    const struct {
        float frame;
        float seconds;
        std::uint64_t frames;
    } cases[] = {{1.0f / 60, 1, 60}, {0.45f, 9, 20}, {0.9f, 18, 20}};
    for (const auto& c : cases) {
        World world;
        HeadlessBackend backend(world, c.frame);
        std::uint64_t destroyed = 0, waited = 0, tweened = 0;
        GameObject& doomed = world.CreateObject("doomed");
        doomed.AddComponent<GoneAt>(destroyed);
        world.Destroy(doomed, c.seconds);
        Component& owner = world.CreateObject("owner").AddComponent<Component>();
        world.sequences().Start(owner, {Wait(c.seconds), Do([&] { waited = world.clock().frameCount; })}, 0);
        world.tweens().To(&owner, 0.0f, 1.0f, c.seconds, [](float) {}).OnComplete([&] {
            tweened = world.clock().frameCount;
        });

        backend.RunFor(c.seconds + 2 * c.frame);
        EXPECT_EQ(destroyed, c.frames) << c.frame << " s frames";
        EXPECT_EQ(waited, c.frames) << c.frame << " s frames";
        EXPECT_EQ(tweened, c.frames) << c.frame << " s frames";
    }
}

}  // namespace
}  // namespace engine
