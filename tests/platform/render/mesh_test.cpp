/*
 * Starts from generated meshes, harms or blends copies of them, and checks how Mesh answers: its
 * validity check, its lookup of blend shapes by name, and its mixing of shapes by weight. Log
 * output is part of the contract here, so the damage test brackets the call with StartCapture and
 * StopCapture and reads the reason for a refusal from the captured line.
 */
#include "platform/render/mesh.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace engine {
namespace {

TEST(Mesh, IsValidNamesTheDamage) {
    struct Case {
        const char* label;
        std::function<void(Mesh&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"normal missing", [](Mesh& m) { m.normals.pop_back(); }, "23 normals for 24 vertices"},
        {"uvs short", [](Mesh& m) { m.uvs.resize(3); }, "3 uvs for 24 vertices"},
        {"broken triangle", [](Mesh& m) { m.indices.pop_back(); }, "35 indices"},
        {"index past the end", [](Mesh& m) { m.indices[7] = 24; }, "index 7 names vertex 24 of 24"},
        {"short blend shape", [](Mesh& m) { m.blendShapes[0].normalOffsets.pop_back(); }, "blend shape lift has 24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh box for each case keeps one kind of damage from hiding another.
        Mesh mesh = ProceduralMesh::Box();
        ProceduralMesh::AddBlendShape(mesh, "lift", [](glm::vec3) { return glm::vec3(0, 1, 0); });
        ASSERT_TRUE(mesh.IsValid());
        c.damage(mesh);
        Log::StartCapture();
        EXPECT_FALSE(mesh.IsValid());
        const auto lines = Log::StopCapture();
        // One fault gives exactly one line; the ASSERT also stops the test before lines[0] could
        // index an empty list.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("mesh Box"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
}

TEST(Mesh, MeshWithoutUvsIsValid) {
    Mesh mesh = ProceduralMesh::Box();
    // Having no uvs is allowed, whereas 3 uvs for 24 vertices is refused above.
    mesh.uvs.clear();
    EXPECT_TRUE(mesh.IsValid());
}

TEST(Mesh, BlendShapesAreFoundByName) {
    Mesh mesh = ProceduralMesh::Disc();
    ProceduralMesh::AddBlendShape(mesh, "a", [](glm::vec3) { return glm::vec3(0.0f); });
    ProceduralMesh::AddBlendShape(mesh, "b", [](glm::vec3) { return glm::vec3(0.0f); });
    EXPECT_EQ(mesh.BlendShapeIndex("a"), 0);
    EXPECT_EQ(mesh.BlendShapeIndex("b"), 1);
    EXPECT_EQ(mesh.BlendShapeIndex("c"), -1);
}

TEST(Mesh, WeightsMixSeveralShapesAndMissingWeightsCountAsZero) {
    Mesh mesh = ProceduralMesh::Plane();
    ProceduralMesh::AddBlendShape(mesh, "up", [](glm::vec3) { return glm::vec3(0, 1, 0); });
    ProceduralMesh::AddBlendShape(mesh, "right", [](glm::vec3) { return glm::vec3(2, 0, 0); });
    std::vector<glm::vec3> positions, normals;
    // Weights are percentages: 0.25 * (0, 1, 0) + 0.5 * (2, 0, 0) = (1, 0.25, 0).
    mesh.ApplyBlendShapes({25.0f, 50.0f}, positions, normals);
    EXPECT_NEAR(glm::distance(positions[0], mesh.positions[0] + glm::vec3(1.0f, 0.25f, 0.0f)), 0.0f, 1e-6f);
    // The output vectors are reused, so the call must overwrite the earlier result rather than add
    // to it.
    mesh.ApplyBlendShapes({100.0f}, positions, normals);
    EXPECT_NEAR(glm::distance(positions[0], mesh.positions[0] + glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_EQ(normals, mesh.normals);
}

}  // namespace
}  // namespace engine
