/*
 * Builds a DrawList from the renderers registered in a World and checks what it hands to the
 * drawing code: batches that share one draw, the instances in them, ground shadows and particles.
 * Renderers are added to the world first, then Build gathers them, and the results are read from
 * the list. Opaque instances are grouped to save draws, while transparent ones must keep their
 * order in depth, even at the cost of more batches. Tests that run a table of cases make a new
 * world for each, so that renderers do not add up.
 */
#include "platform/backend/gl/draw_list.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/render/jelly_body.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/procedural_mesh.hpp"
#include "platform/render/render_registry.hpp"
#include "tests/platform/backend/gl/test_scene.hpp"

namespace engine::test {
namespace {

// The camera sits at the origin looking along +z.
class DrawListTest : public ::testing::Test {
protected:
    // The result refers to the fixture's own list, so references taken from it hold until the next
    // Build, which fills the same list again.
    const DrawList& Build() {
        list.Build(world.Get<RenderRegistry>(), ViewPoint{});
        return list;
    }
    // Where an instance stands: the translation column of its model matrix.
    static glm::vec3 Placement(const MeshInstance& instance) {
        return {instance.modelRows[0].w, instance.modelRows[1].w, instance.modelRows[2].w};
    }

    World world;
    DrawList list;
    // Tests tell batches apart by comparing these pointers, so the renderers of a test must share
    // them and not make equal meshes of their own.
    std::shared_ptr<const Mesh> box = std::make_shared<const Mesh>(ProceduralMesh::Box());
    std::shared_ptr<const Mesh> ball = std::make_shared<const Mesh>(ProceduralMesh::Sphere());
};

TEST_F(DrawListTest, OpaqueBatchesComeBeforeTransparentOnesWhateverTheOrderOfCreation) {
    AddRenderer(world, box, MakeMaterial({1, 0, 0, 0.5f}, "lit", true), {0, 0, 5});
    AddRenderer(world, ball, MakeMaterial({0, 1, 0, 1}), {0, 0, 9});
    AddRenderer(world, ball, MakeMaterial({0, 0, 1, 0.5f}, "lit", true), {0, 0, 3});
    const auto& batches = Build().batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_FALSE(batches[0].transparent);
    EXPECT_TRUE(batches[1].transparent);
    EXPECT_TRUE(batches[2].transparent);
    // The box at depth 5 is behind the ball at depth 3 and so has to be drawn first.
    EXPECT_EQ(batches[1].mesh, box);
    EXPECT_EQ(batches[2].mesh, ball);
}

TEST_F(DrawListTest, TransparentInstancesRunFromBackToFront) {
    // The depths are out of order on purpose. The one at -3 is behind the camera, but it is still
    // listed, as the nearest of all.
    for (float z : {2.0f, 8.0f, 5.0f, -3.0f})
        AddRenderer(world, box, MakeMaterial({1, 1, 1, 0.5f}, "lit", true), {0, 0, z});
    const DrawList& built = Build();
    ASSERT_EQ(built.batches().size(), 1u) << "neighbours in depth with one mesh share a draw";
    ASSERT_EQ(built.instances().size(), 4u);
    const float expected[] = {8, 5, 2, -3};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Placement(built.instances()[i]).z, expected[i]);
}

TEST_F(DrawListTest, TransparentRunsOfDifferentMeshesStayApartToKeepTheOrder) {
    const auto glass = [] { return MakeMaterial({1, 1, 1, 0.5f}, "lit", true); };
    AddRenderer(world, ball, glass(), {0, 0, 6});
    AddRenderer(world, box, glass(), {0, 0, 4});
    AddRenderer(world, ball, glass(), {0, 0, 2});
    const auto& batches = Build().batches();
    // Joining the two balls would save a draw, but then the one at depth 6 or the one at depth 2
    // would be on the wrong side of the box at depth 4.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].mesh, ball);
    EXPECT_EQ(batches[1].mesh, box);
    EXPECT_EQ(batches[2].mesh, ball);
}

TEST_F(DrawListTest, InstancesShareABatchPerMeshAndShader) {
    struct Case {
        const char* name;
        bool copyMaterials;
        bool alternateMeshes;
        bool alternateShaders;
        std::size_t batches;
    };
    // Materials that differ in colour alone do not split a batch, because the colour travels with
    // the instance. A second mesh or a second shader does, giving two batches for the same 55
    // instances.
    const Case cases[] = {
        {"one material", false, false, false, 1},
        {"a copy of the material each", true, false, false, 1},
        {"two meshes", false, true, false, 2},
        {"lit and unlit", true, false, true, 2},
    };
    for (const Case& c : cases) {
        World caseWorld;
        const auto shared = MakeMaterial({1, 0, 0, 1});
        for (int i = 0; i < 55; ++i) {
            // Odd numbers take the ball, so neighbours in creation order differ: batches must be
            // gathered across the whole list, not just from runs of equals.
            const auto& mesh = c.alternateMeshes && i % 2 ? ball : box;
            auto& renderer = AddRenderer(caseWorld, mesh, shared, {static_cast<float>(i), 0, 10});
            // Goes through material(), not the shared pointer, so each renderer changes a copy of
            // its own; the red shared material would otherwise be recoloured for the others too.
            if (c.copyMaterials) renderer.material().color = {0, 0, static_cast<float>(i) / 55, 1};
            if (c.alternateShaders && i % 2) renderer.material().shader = "unlit";
        }
        DrawList caseList;
        caseList.Build(caseWorld.Get<RenderRegistry>(), ViewPoint{});
        EXPECT_EQ(caseList.batches().size(), c.batches) << c.name;
        EXPECT_EQ(caseList.instances().size(), 55u) << c.name;
    }
}

TEST_F(DrawListTest, InstancesCarryTheirMaterialColoursAndBlendWeights) {
    auto glow = MakeMaterial({0.2f, 0.4f, 0.6f, 1});
    glow->SetColor("_EmissionColor", {1, 0.5f, 0, 1});
    AddRenderer(world, box, glow, {1, 2, 3});
    Mesh shaped = ProceduralMesh::Box();
    // Five shapes, one more than an instance has room for in its four weights. What the shapes do
    // to the points does not matter here.
    for (int s = 0; s < 5; ++s)
        ProceduralMesh::AddBlendShape(shaped, "s" + std::to_string(s), [](glm::vec3 p) { return p; });
    auto& skinned = AddRenderer<SkinnedMeshRenderer>(world, std::make_shared<const Mesh>(shaped),
                                                     MakeMaterial({1, 1, 1, 1}), {0, 0, 4});
    // Sets 20, 40, 60, 80 and 100, different values so that a swapped or shifted weight would
    // show.
    for (int s = 0; s < 5; ++s) skinned.SetBlendShapeWeight(s, 20.0f * static_cast<float>(s + 1));

    const auto& instances = Build().instances();
    ASSERT_EQ(instances.size(), 2u);
    // The order of two opaque batches is not promised, so the instances are told apart by the
    // glow's colour.
    const MeshInstance& plain = instances[0].color == glow->color ? instances[0] : instances[1];
    const MeshInstance& shapedOne = &plain == &instances[0] ? instances[1] : instances[0];
    EXPECT_EQ(plain.emission, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(plain.blendWeights, glm::vec4(0));
    EXPECT_EQ(Placement(plain), glm::vec3(1, 2, 3));
    EXPECT_EQ(shapedOne.emission, glm::vec4(0)) << "a material without an emission colour adds none";
    EXPECT_EQ(shapedOne.blendWeights, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f)) << "the first four shapes, 0-100 as 0-1";
}

TEST_F(DrawListTest, LeavesOutWhatIsNotThereToDraw) {
    AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}), {0, 0, 5}).gameObject().SetActive(false);
    AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}), {0, 0, 5}).enabled = false;
    // A mesh that exists but has no vertices, unlike the object below, whose renderer never gets a
    // mesh at all.
    AddRenderer(world, std::make_shared<const Mesh>(), MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
    GameObject& noMesh = world.CreateObject("no mesh");
    noMesh.AddComponent<MeshRenderer>().sharedMaterial = MakeMaterial({1, 1, 1, 1});
    // The one renderer that should remain. It has the ball, so the check on the mesh proves that
    // the right one was kept.
    AddRenderer(world, ball, MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
    const DrawList& built = Build();
    ASSERT_EQ(built.instances().size(), 1u);
    EXPECT_EQ(built.batches()[0].mesh, ball);
}

TEST_F(DrawListTest, ARendererWithoutMaterialIsStillDrawn) {
    AddRenderer(world, box, nullptr, {0, 0, 5});
    EXPECT_EQ(Build().instances().size(), 1u);
}

TEST_F(DrawListTest, AnUnknownShaderIsDrawnLitAndNamedOnceInTheLog) {
    // Two renderers and two builds give four occasions to complain about the same name, and a
    // single line is expected.
    AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}, "toon"), {0, 0, 5});
    AddRenderer(world, ball, MakeMaterial({1, 1, 1, 1}, "toon"), {0, 0, 5});
    Log::StartCapture();
    Build();
    Build();
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("toon"), std::string::npos);
    // Reads the list left by the second Build, so the fallback also has to hold once the warning
    // has been given.
    for (const MeshBatch& batch : list.batches()) EXPECT_EQ(batch.shader, SurfaceShader::Lit);
}

TEST_F(DrawListTest, AMirroringScaleGetsABatchOfItsOwn) {
    AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
    // A negative scale on one axis turns the winding of the triangles around. With back faces
    // culled, such an instance cannot share a draw with unmirrored ones, although mesh and shader
    // are the same.
    AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}), {2, 0, 5}, {-1, 1, 1});
    const auto& batches = Build().batches();
    ASSERT_EQ(batches.size(), 2u);
    // One of the two is mirrored; which batch comes first is left open.
    EXPECT_NE(batches[0].mirrored, batches[1].mirrored);
}

TEST_F(DrawListTest, AShadowFallsOnTheGroundUnderItsCasterAndFadesAsItRises) {
    // A box 2 wide, 1 high and 4 deep: its shadow is 3 across on the ground.
    struct Case {
        float bottom;
        bool shadow;
        float shadowY;
        float strength;
    };
    // The strength falls in a straight line and would reach 0 at 9 above the ground: at 1.5 it is
    // 1 - 1.5 / 9, about 0.83. At 20 no shadow is listed at all, instead of one with strength 0.
    const Case cases[] = {
        {0.0f, true, 0.0f, 1.0f},
        {-2.0f, true, -2.0f, 1.0f},  // standing below the ground plane: the shadow stays at its feet
        {1.5f, true, 0.0f, 1.0f - 1.5f / 9.0f},
        {20.0f, false, 0, 0},
    };
    for (const Case& c : cases) {
        World caseWorld;
        // The box is 1 high and placed by its centre, hence the half added to the height of its
        // underside.
        AddRenderer(caseWorld, box, MakeMaterial({1, 1, 1, 1}), {3, c.bottom + 0.5f, 4}, {2, 1, 4}).castShadow = true;
        // Does not ask for a shadow, so it must not add to the count.
        AddRenderer(caseWorld, box, MakeMaterial({1, 1, 1, 1}), {0, 0, 0});
        DrawList caseList;
        // The last argument is the height of the ground plane.
        caseList.Build(caseWorld.Get<RenderRegistry>(), ViewPoint{}, 0.0f);
        const auto& shadows = caseList.shadows();
        ASSERT_EQ(shadows.size(), c.shadow ? 1u : 0u) << "bottom " << c.bottom;
        // There is no shadow to look at in this case, and reading the first element of an empty
        // list would be undefined.
        if (!c.shadow) continue;
        const glm::vec4 disc = shadows[0].centerRadius;
        EXPECT_FLOAT_EQ(disc.x, 3);
        EXPECT_FLOAT_EQ(disc.z, 4);
        // Strictly above, by less than 0.05, so that the disc does not lie in the same plane as
        // the ground and flicker with it.
        EXPECT_GT(disc.y, c.shadowY) << "just above the ground, bottom " << c.bottom;
        EXPECT_NEAR(disc.y, c.shadowY, 0.05f) << "bottom " << c.bottom;
        EXPECT_NEAR(shadows[0].strength, c.strength, 1e-4f) << "bottom " << c.bottom;
        EXPECT_GE(disc.w, 3.0f) << "bottom " << c.bottom;
        // Compares two conditions: the radius exceeds 3 exactly in the cases where the strength is
        // below 1. The 0.01 allows for rounding.
        EXPECT_EQ(disc.w > 3.01f, c.strength < 1.0f) << "a raised caster spreads its shadow, bottom " << c.bottom;
    }
}

TEST_F(DrawListTest, AJellyBodyDeformsTheDrawnShape) {
    auto& renderer = AddRenderer(world, box, MakeMaterial({1, 1, 1, 1}), {0, 0, 5});
    JellyBody& jelly = renderer.gameObject().AddComponent<JellyBody>();
    for (int frame = 0; frame < 5; ++frame) world.Frame(1.0f / 60);
    // Read after the last frame; Build does not move time on, so the list must use this same
    // scale.
    const glm::vec3 scale = jelly.deformScale();
    // Without a wobble the checks below would also pass for a list that ignores the jelly body.
    ASSERT_NE(scale.y, 1.0f) << "the body should be wobbling by now";
    const MeshInstance& instance = Build().instances().at(0);
    // The object is neither turned nor scaled itself, so the diagonal of the model matrix is the
    // deformation alone.
    EXPECT_FLOAT_EQ(instance.modelRows[0].x, scale.x);
    EXPECT_FLOAT_EQ(instance.modelRows[1].y, scale.y);
    EXPECT_FLOAT_EQ(instance.modelRows[2].z, scale.z);
}

TEST_F(DrawListTest, ParticlesOfPlayingEffectsFadeWithAge) {
    GameObject& object = world.CreateObject("Burst");
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    GameObject& hidden = world.CreateObject("Hidden burst");
    hidden.AddComponent<ParticleEffect>();
    hidden.SetActive(false);
    // Twelve frames are 0.2 s, time enough for particles to appear and age.
    for (int frame = 0; frame < 12; ++frame) world.Frame(1.0f / 60);

    const auto& particles = Build().particles();
    // An empty effect would let the loop below pass without checking anything.
    ASSERT_FALSE(effect.particles().empty());
    ASSERT_EQ(particles.size(), effect.particles().size()) << "the hidden effect's particles are left out";
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const float fade = effect.Fade(effect.particles()[i]);
        // A particle that has not begun to fade would not show whether its alpha follows the fade.
        ASSERT_LT(fade, 1.0f);
        EXPECT_FLOAT_EQ(particles[i].color.a, fade);
        // Strictly smaller than the size at the burst: particles shrink as well as fade.
        EXPECT_LT(particles[i].centerSize.w, effect.burst.size);
        EXPECT_EQ(glm::vec3(particles[i].centerSize), effect.particles()[i].position);
    }
}

}  // namespace
}  // namespace engine::test
