#include "game/waves/queen_blend.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"

using namespace engine;

namespace {

// The shapes a pulse visits, in order, over some seconds.
template <class Blend>
std::vector<int> ShapeOrder(int sceneShape, float seconds) {
    World world;
    HeadlessBackend backend(world, 0.05f);
    GameObject& model = world.CreateObject("Queen model");
    model.AddComponent<SkinnedMeshRenderer>();
    Blend& blend = model.AddComponent<Blend>();
    blend.whichBlend = sceneShape;
    std::vector<int> order{sceneShape};
    backend.Step();
    order.front() = blend.whichBlend;
    for (float t = 0; t < seconds; t += backend.frameTime()) {
        backend.Step();
        if (blend.whichBlend != order.back()) order.push_back(blend.whichBlend);
    }
    return order;
}

TEST(QueenBlend, CountsDownToZeroThenAlternatesZeroAndOne) {
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0}), ShapeOrder<QueenBlend>(0, 4.5f));
    EXPECT_EQ((std::vector<int>{3, 2, 1, 0, 1, 0}), ShapeOrder<QueenBlend>(3, 5.5f));
}

TEST(QueenBlend2, AlternatesShapesTwoAndZero) {
    EXPECT_EQ((std::vector<int>{2, 0, 2, 0}), ShapeOrder<QueenBlend2>(0, 3.5f));
}

TEST(QueenBlend, OnePulseTakesAboutASecondAndWritesOnlyTheCurrentShape) {
    World world;
    HeadlessBackend backend(world, 0.05f);
    GameObject& model = world.CreateObject("Queen model");
    SkinnedMeshRenderer& skin = model.AddComponent<SkinnedMeshRenderer>();
    QueenBlend& blend = model.AddComponent<QueenBlend>();
    backend.Step();
    EXPECT_FLOAT_EQ(50, blend.blendMax);
    EXPECT_FLOAT_EQ(100, blend.blendSpeed);

    float peak = 0;
    int frames = 0;
    while (blend.whichBlend == 0 && frames < 100) {
        backend.Step();
        ++frames;
        peak = std::max(peak, skin.GetBlendShapeWeight(0));
    }
    // 5 a frame: up to 50 by frame 10, falling from that same frame, at 0 by frame 19; the first frame came
    // before the loop.
    EXPECT_EQ(18, frames);
    // Each frame writes the weight the previous one left, and the frame that reaches 50 already falls to 45.
    EXPECT_FLOAT_EQ(45, peak);
    EXPECT_FLOAT_EQ(0, skin.GetBlendShapeWeight(1));
    const float left = skin.GetBlendShapeWeight(0);
    backend.RunFor(0.3f);
    EXPECT_GT(skin.GetBlendShapeWeight(1), 0);
    EXPECT_FLOAT_EQ(left, skin.GetBlendShapeWeight(0)) << "the shape just left keeps its last weight";
}

}  // namespace
