/*
 * Builds the generated shapes and checks them against geometry worked out by hand: volume, area,
 * bounds, winding and normals. The helpers from mesh_check measure a mesh from its triangles, so
 * they do not rely on what the generator claims. Later tests deform shapes with blend offsets and
 * join parts under transforms, then put the result through the same helpers. Where input is bad,
 * the log is captured around the calls, and both the wording and the order of its lines are
 * compared.
 */
#include "platform/render/procedural_mesh.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.hpp"
#include "tests/platform/render/mesh_check.hpp"

namespace engine {
namespace {

using testing::Area;
using testing::ExpectClosed;
using testing::ExpectNormalsAgreeWithWinding;
using testing::SignedVolume;

constexpr float kPi = glm::pi<float>();

struct SolidCase {
    const char* label;
    Mesh mesh;
    float volume;     ///< of the exact body
    float tolerance;  ///< relative; faceted bodies enclose a little less
    float minCosine;  ///< between a face and its corners' smooth normals
};

std::vector<SolidCase> Solids() {
    // Radius 0.5 cubed is 0.125, so the exact volume is about 0.524; the capsules reuse it for
    // their two half-sphere ends. A capsule of height 2 has a straight part of height 1, giving
    // 0.785 + 0.524.
    const float sphere = 4.0f / 3.0f * kPi * 0.125f;
    return {
        {"box", ProceduralMesh::Box({1, 2, 3}), 6.0f, 1e-5f, 0.9999f},
        {"subdivided box", ProceduralMesh::Box({2, 1, 1}, 3), 2.0f, 1e-5f, 0.9999f},
        {"sphere", ProceduralMesh::Sphere(0.5f), sphere, 0.03f, 0.95f},
        // The fewest segments: a double pyramid on a triangle, whose faces lean far from the pole normals.
        {"coarse sphere", ProceduralMesh::Sphere(0.5f, 3, 2), sphere, 0.9f, 0.4f},
        {"capsule", ProceduralMesh::Capsule(0.5f, 2.0f), kPi * 0.25f + sphere, 0.03f, 0.95f},
        {"capsule no taller than wide", ProceduralMesh::Capsule(0.5f, 0.5f), sphere, 0.03f, 0.95f},
        {"cylinder", ProceduralMesh::Cylinder(0.5f, 1.0f), kPi * 0.25f, 0.02f, 0.95f},
        {"cone", ProceduralMesh::Cone(0.5f, 1.0f), kPi * 0.25f / 3.0f, 0.02f, 0.95f},
    };
}

TEST(ProceduralMesh, SolidsAreClosedWoundOutwardAndEncloseTheirVolume) {
    for (const SolidCase& c : Solids()) {
        SCOPED_TRACE(c.label);
        ExpectNormalsAgreeWithWinding(c.mesh, c.minCosine);
        ExpectClosed(c.mesh);
        const float volume = SignedVolume(c.mesh);
        // Facets with their corners on a convex body cannot enclose more than the body does, so
        // the upper limit leaves room for rounding only.
        EXPECT_LE(volume, c.volume * (1.0f + 1e-5f));
        // The coarse sphere needs its wide tolerance: two pyramids on a triangle enclose about
        // 0.108 of the exact 0.524, and the limit here is about 0.052. An inside-out mesh would
        // have a negative volume and fail.
        EXPECT_GE(volume, c.volume * (1.0f - c.tolerance));
    }
}

TEST(ProceduralMesh, SolidsAreCentredWithTheirSizesAsBounds) {
    struct Case {
        Mesh mesh;
        // Half the full size on each axis. For the capsule the height includes the round ends, so
        // 3 gives 1.5, while spheres are given by radius.
        glm::vec3 half;
    };
    const Case cases[] = {
        {ProceduralMesh::Box({1, 2, 3}), {0.5f, 1.0f, 1.5f}},
        {ProceduralMesh::Sphere(2.0f), {2.0f, 2.0f, 2.0f}},
        {ProceduralMesh::Capsule(0.5f, 3.0f), {0.5f, 1.5f, 0.5f}},
        {ProceduralMesh::Cylinder(1.0f, 4.0f), {1.0f, 2.0f, 1.0f}},
        {ProceduralMesh::Cone(1.0f, 2.0f), {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh.name);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.mesh.bounds.max[axis], c.half[axis], 1e-5f);
            EXPECT_NEAR(c.mesh.bounds.min[axis], -c.half[axis], 1e-5f);
        }
    }
}

TEST(ProceduralMesh, FlatShapesFaceUpWithTheirArea) {
    struct Case {
        Mesh mesh;
        float area;
        float tolerance;
    };
    // The ribbon is 2 wide over lengths of 5 and 4, hence 18. Its middle frame has a right vector
    // of length 2, which must not widen it. The disc of 64 segments covers about 3.137 instead of
    // 3.142, hence its looser tolerance.
    const Case cases[] = {
        {ProceduralMesh::Disc(1.0f, 64), kPi, 0.01f},
        {ProceduralMesh::Plane({2.0f, 3.0f}), 6.0f, 1e-5f},
        {ProceduralMesh::Plane({2.0f, 3.0f}, 4, 5), 6.0f, 1e-5f},
        {ProceduralMesh::Ribbon({{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 5}, {2, 0, 0}}, {{0, 0, 9}, {1, 0, 0}}}, 2.0f), 18.0f,
         1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh.name);
        ExpectNormalsAgreeWithWinding(c.mesh);
        for (std::size_t t = 0; t < c.mesh.TriangleCount(); ++t)
            ASSERT_GT(testing::FaceNormal(c.mesh, t).y, 0.0f) << "triangle " << t << " faces down";
        EXPECT_NEAR(Area(c.mesh), c.area, c.area * c.tolerance);
        EXPECT_EQ(c.mesh.uvs.size(), c.mesh.VertexCount());
    }
}

TEST(ProceduralMesh, RibbonFollowsACurvedPathAtItsWidth) {
    std::vector<RibbonFrame> frames;
    for (int i = 0; i <= 16; ++i) {
        const float angle = kPi * 0.5f * static_cast<float>(i) / 16.0f;
        // A quarter circle of radius 10 about the origin, turning right as it goes.
        const glm::vec3 outward{-std::cos(angle), 0.0f, std::sin(angle)};
        // The right vector points at the centre: at angle 0 the path is at (-10, 0, 0) heading
        // along +z, with +x on its right.
        frames.push_back({outward * 10.0f, -outward});
    }
    const Mesh road = ProceduralMesh::Ribbon(frames, 3.0f);
    ExpectNormalsAgreeWithWinding(road);
    ASSERT_EQ(road.VertexCount(), frames.size() * 2);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The vertices of the left edge come first, one per frame, followed by those of the right
        // edge in the same order.
        const glm::vec3 left = road.positions[i], right = road.positions[frames.size() + i];
        EXPECT_NEAR(glm::distance(left, right), 3.0f, 1e-4f);
        EXPECT_NEAR(glm::length((left + right) * 0.5f - frames[i].position), 0.0f, 1e-4f);
        EXPECT_NEAR(road.normals[i].y, 1.0f, 1e-4f);
    }
    // The v coordinate runs with the distance along the path. Sixteen chords add up to about
    // 15.702 against 15.708 for the arc, well within the tolerance.
    EXPECT_NEAR(road.uvs.back().y, 10.0f * kPi * 0.5f, 0.05f);
}

TEST(ProceduralMesh, RibbonSkipsBadFramesAndNeedsTwo) {
    Log::StartCapture();
    // Frame 1 stands where frame 0 does and frame 2 has a zero right vector, so frames 0 and 3
    // remain and give two vertices each.
    const Mesh road = ProceduralMesh::Ribbon(
        {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 2}, {1, 0, 0}}}, 1.0f);
    // A single frame spans no surface; the result is an empty mesh and one more log line.
    const Mesh single = ProceduralMesh::Ribbon({{{0, 0, 0}, {1, 0, 0}}}, 1.0f);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(road.VertexCount(), 4u);
    ExpectNormalsAgreeWithWinding(road);
    EXPECT_EQ(single.VertexCount(), 0u);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("frame 1 repeats"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("frame 2 has no right"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("needs two distinct frames, got 1"), std::string::npos) << lines[2];
}

TEST(ProceduralMesh, BadSizesAndSegmentCountsAreReportedAndRepaired) {
    Log::StartCapture();
    // Three bad arguments give three lines, in argument order. The mesh is still usable: closed,
    // wound outward and of radius 1.
    const Mesh sphere = ProceduralMesh::Sphere(-1.0f, 2, 1);
    const auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("size -1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("2 segments"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("1 segments"), std::string::npos) << lines[2];
    ExpectClosed(sphere);
    EXPECT_GT(SignedVolume(sphere), 0.0f);
    EXPECT_NEAR(sphere.bounds.max.y, 1.0f, 1e-5f);
}

// Squashes a body to half its height and widens it by a fifth, as a walk cycle does.
glm::vec3 Squash(glm::vec3 p) { return {p.x * 0.2f, -p.y * 0.5f, p.z * 0.2f}; }

TEST(ProceduralMesh, BlendShapeOffsetsAreAppliedByWeight) {
    Mesh body = ProceduralMesh::Sphere(1.0f);
    ProceduralMesh::AddBlendShape(body, "squash", Squash);
    ASSERT_EQ(body.BlendShapeIndex("squash"), 0);
    ASSERT_TRUE(body.IsValid());

    for (float weight : {0.0f, 50.0f, 100.0f}) {
        SCOPED_TRACE(weight);
        std::vector<glm::vec3> positions, normals;
        body.ApplyBlendShapes({weight}, positions, normals);
        for (std::size_t v = 0; v < body.VertexCount(); ++v) {
            const glm::vec3 expected = body.positions[v] + Squash(body.positions[v]) * (weight / 100.0f);
            ASSERT_NEAR(glm::distance(positions[v], expected), 0.0f, 1e-5f) << "vertex " << v;
        }
        // The copy takes the blended positions but keeps its rest normals, so the blended normals
        // are handed over separately for the check.
        Mesh shaped = body;
        shaped.positions = positions;
        ExpectNormalsAgreeWithWinding(shaped, normals);
    }
}

TEST(ProceduralMesh, BlendShapeNormalsFollowTheBentSurface) {
    Mesh body = ProceduralMesh::Sphere(1.0f);
    ProceduralMesh::AddBlendShape(body, "squash", Squash);
    std::vector<glm::vec3> positions, normals;
    body.ApplyBlendShapes({100.0f}, positions, normals);
    // The squashed unit sphere is an ellipsoid with semi-axes (1.2, 0.5, 1.2); its normal is p / axes².
    const glm::vec3 axes{1.2f, 0.5f, 1.2f};
    for (std::size_t v = 0; v < positions.size(); ++v) {
        const glm::vec3 exact = glm::normalize(positions[v] / (axes * axes));
        // A dot product of 0.9999 allows an error of about 0.8 degrees, so leaving the rest
        // normals in place would not pass.
        ASSERT_GT(glm::dot(exact, normals[v]), 0.9999f) << "vertex " << v;
    }
}

TEST(ProceduralMesh, BlendShapesWidenTheBoundsAndReplaceByName) {
    Mesh body = ProceduralMesh::Sphere(0.5f);
    ProceduralMesh::AddBlendShape(body, "jump", [](glm::vec3) { return glm::vec3(0, 2, 0); });
    // The bounds span both the rest pose and the full shape: the top rises from 0.5 to 2.5 while
    // the bottom stays at -0.5.
    EXPECT_NEAR(body.bounds.max.y, 2.5f, 1e-5f);
    EXPECT_NEAR(body.bounds.min.y, -0.5f, 1e-5f);

    Log::StartCapture();
    ProceduralMesh::AddBlendShape(body, "jump", [](glm::vec3) { return glm::vec3(0, 1, 0); });
    const auto lines = Log::StopCapture();
    ASSERT_EQ(body.blendShapes.size(), 1u);
    // Replacing the shape must work the bounds out again; merely growing them would leave the top
    // at 2.5.
    EXPECT_NEAR(body.bounds.max.y, 1.5f, 1e-5f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("already has blend shape jump"), std::string::npos) << lines[0];
}

TEST(ProceduralMesh, AppendBuildsOneMeshFromMovedAndMirroredParts) {
    Mesh body = ProceduralMesh::Box({1, 1, 1});
    ProceduralMesh::AddBlendShape(body, "walk", [](glm::vec3 p) { return glm::vec3(p.y, 0, 0); });
    const Mesh head = ProceduralMesh::Sphere(0.5f);

    Mesh character;
    character.name = "Character";
    // The body turned a quarter about y, so its walk leans along -z; the head mirrored in x and lifted.
    ProceduralMesh::Append(character, body, glm::rotate(glm::mat4(1.0f), kPi * 0.5f, glm::vec3(0, 1, 0)));
    // Mirroring reverses the winding of triangles, so Append has to turn them back. Otherwise the
    // head would count as negative volume and the sum below would come out too small.
    ProceduralMesh::Append(character, head,
                           glm::scale(glm::translate(glm::mat4(1.0f), {0, 2, 0}), glm::vec3(-1, 1, 1)));

    ASSERT_EQ(character.VertexCount(), body.VertexCount() + head.VertexCount());
    ExpectNormalsAgreeWithWinding(character);
    ExpectClosed(character);
    EXPECT_NEAR(SignedVolume(character), SignedVolume(body) + SignedVolume(head), 1e-4f);
    EXPECT_NEAR(character.bounds.max.y, 2.5f, 1e-5f);

    ASSERT_EQ(character.BlendShapeIndex("walk"), 0);
    const BlendShape& walk = character.blendShapes[0];
    ASSERT_EQ(walk.positionOffsets.size(), character.VertexCount());
    for (std::size_t v = 0; v < body.VertexCount(); ++v) {
        // Offsets are directions: the quarter turn takes +x to -z, so (y, 0, 0) becomes (0, 0,
        // -y).
        const glm::vec3 lean{0, 0, -body.positions[v].y};
        ASSERT_NEAR(glm::distance(walk.positionOffsets[v], lean), 0.0f, 1e-5f) << "vertex " << v;
    }
    // The head has no walk shape of its own, so its vertices are filled in with zero offsets to
    // keep the list as long as the vertex list.
    for (std::size_t v = body.VertexCount(); v < character.VertexCount(); ++v)
        ASSERT_EQ(walk.positionOffsets[v], glm::vec3(0.0f)) << "head vertex " << v;
}

TEST(ProceduralMesh, AppendRefusesADamagedPart) {
    Mesh into = ProceduralMesh::Box();
    Mesh damaged = ProceduralMesh::Box();
    damaged.name = "Broken";
    // Three indices are added so that the count still divides by three and the vertex 999 of 24 is
    // what makes the part invalid.
    damaged.indices.push_back(999);
    damaged.indices.push_back(0);
    damaged.indices.push_back(1);
    const std::size_t before = into.VertexCount();
    Log::StartCapture();
    ProceduralMesh::Append(into, damaged);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(into.VertexCount(), before);
    ASSERT_FALSE(lines.empty());
    // The refusal is sought in the last line because reports about the damage itself may come
    // before it.
    EXPECT_NE(lines.back().find("Broken not appended"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace engine
