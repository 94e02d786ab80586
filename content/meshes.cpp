/*
 * Builds the shared meshes from primitives on the first call of Meshes::Get and keeps them until
 * the program ends. Each helper appends its parts, placed by a matrix, to one mesh; Build then
 * names the results and wraps them as shared read-only pointers, and Get adds the badges.
 * Cylinders, cones and capsules are centred on their own middle, so a part's height in At is that
 * of its centre, not of its base. Blend shapes are added after the last part, so that they move
 * the whole figure.
 */
#include "content/meshes.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/mesh_parts.hpp"
#include "content/templates.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace content {
namespace {

using engine::Mesh;
using engine::ProceduralMesh;

// A round body standing on two feet, its soles one unit below the origin at the minions' scale (minions walk one
// unit above the path). The walk squash flattens and widens it about the soles, as a step lands.
Mesh MinionBody() {
    // The walk offsets grow with height over the sole, so the feet stay put: at full weight a
    // point one unit above the sole drops 0.22, while a point at x 0.6 moves out by 0.108.
    Mesh body;
    ProceduralMesh::Append(body, ProceduralMesh::Capsule(0.6f, 1.6f, 16, 6), At({0, kMinionLift, 0}));
    ProceduralMesh::Append(body, ProceduralMesh::Sphere(0.28f, 12, 8), At({0.45f, kMinionLift - 0.65f, 0.1f}));
    ProceduralMesh::Append(body, ProceduralMesh::Sphere(0.28f, 12, 8), At({-0.45f, kMinionLift - 0.65f, 0.1f}));
    ProceduralMesh::AddBlendShape(
        body, "walk", [](glm::vec3 p) { return glm::vec3(p.x * 0.18f, -(p.y - kMinionSole) * 0.22f, p.z * 0.18f); });
    return body;
}

Mesh MinionEyes() {
    Mesh eyes;
    const Mesh eye = ProceduralMesh::Sphere(0.14f, 10, 6);
    ProceduralMesh::Append(eyes, eye, At({0.22f, kMinionLift + 0.35f, 0.52f}));
    ProceduralMesh::Append(eyes, eye, At({-0.22f, kMinionLift + 0.35f, 0.52f}));
    return eyes;
}

// A head on a thin body with arms and legs, standing like the round body.
Mesh StickManBody() {
    // The 1.1 puts the feet at the sole: a leg's centre hangs 0.7 below lift and half its 0.8
    // length reaches 0.4 further.
    constexpr float lift = kMinionSole + 1.1f;
    Mesh body;
    ProceduralMesh::Append(body, ProceduralMesh::Sphere(0.35f, 14, 10), At({0, lift + 0.55f, 0}));
    ProceduralMesh::Append(body, ProceduralMesh::Capsule(0.12f, 0.9f, 8, 3), At({0, lift, 0}));
    const Mesh limb = ProceduralMesh::Capsule(0.08f, 0.8f, 8, 3);
    // The limb is turned about its own centre first and moved into place after; the other order
    // would swing it round the body's origin. A positive angle carries the lower end toward +x, so
    // the right arm, at x 0.38 and 0.7 radians, has its hand near 0.64 and its shoulder near 0.12,
    // at the torso's side.
    const auto limbAt = [&](float x, float y, float angle) {
        ProceduralMesh::Append(body, limb, At({x, lift + y, 0}) * glm::rotate(glm::mat4(1), angle, glm::vec3(0, 0, 1)));
    };
    limbAt(0.18f, -0.7f, 0.2f);
    limbAt(-0.18f, -0.7f, -0.2f);
    limbAt(0.38f, 0.05f, 0.7f);
    limbAt(-0.38f, 0.05f, -0.7f);
    return body;
}

// The four pulse shapes of the queen's model, by height above her base (0 at the hem, 1 at the top).
void AddQueenShapes(Mesh& mesh, float height) {
    // The order of these calls fixes the shape indices 0 to 3, the same for body and crown.
    // Breathe and stretch scale with the point itself, so y 6 rises 0.42, while sway and bow lean
    // in proportion to y over height: with height 6, a point at y 3 sways 0.25 and the hem stays
    // still.
    ProceduralMesh::AddBlendShape(mesh, "breathe", [](glm::vec3 p) { return glm::vec3(p.x, 0, p.z) * 0.08f; });
    ProceduralMesh::AddBlendShape(mesh, "stretch", [](glm::vec3 p) { return glm::vec3(0, p.y * 0.07f, 0); });
    ProceduralMesh::AddBlendShape(mesh, "sway", [height](glm::vec3 p) { return glm::vec3(0.5f * p.y / height, 0, 0); });
    ProceduralMesh::AddBlendShape(mesh, "bow", [height](glm::vec3 p) { return glm::vec3(0, 0, -0.6f * p.y / height); });
}

// A gown, arms and head: base on the ground at the origin, about 6 units tall.
Mesh QueenBody() {
    Mesh body;
    // The gown's cone is 4 tall and centred at 2, which sets its base on the ground; the head tops
    // out at 5.9.
    ProceduralMesh::Append(body, ProceduralMesh::Cone(2.2f, 4.0f, 24), At({0, 2.0f, 0}));
    ProceduralMesh::Append(body, ProceduralMesh::Sphere(1.0f, 20, 12), At({0, 3.6f, 0}, {1.1f, 0.9f, 1.0f}));
    ProceduralMesh::Append(body, ProceduralMesh::Sphere(0.8f, 20, 12), At({0, 5.1f, 0}));
    const Mesh arm = ProceduralMesh::Capsule(0.28f, 2.0f, 10, 4);
    ProceduralMesh::Append(body, arm, At({1.25f, 3.2f, 0}) * glm::rotate(glm::mat4(1), 0.5f, glm::vec3(0, 0, 1)));
    ProceduralMesh::Append(body, arm, At({-1.25f, 3.2f, 0}) * glm::rotate(glm::mat4(1), -0.5f, glm::vec3(0, 0, 1)));
    AddQueenShapes(body, 6.0f);
    return body;
}

// A crown of five points on a band, sitting on the queen's head.
Mesh QueenCrown() {
    Mesh crown;
    // Heights are measured from the queen's base, as in her body. The band spans 5.675 to 6.025
    // and so overlaps the top of her head, and the points start at 6.0, slightly sunk into the
    // band so that no gap shows.
    ProceduralMesh::Append(crown, ProceduralMesh::Cylinder(0.6f, 0.35f, 20), At({0, 5.85f, 0}));
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(72.0f * static_cast<float>(i));
        ProceduralMesh::Append(crown, ProceduralMesh::Cone(0.18f, 0.5f, 8),
                               At({0.5f * std::sin(a), 6.25f, 0.5f * std::cos(a)}));
    }
    AddQueenShapes(crown, 6.5f);
    return crown;
}

// A cylinder with three or four sides serves as a flat prism. Square and diamond are the same
// four-sided prism: unturned, its corners lie on the axes and make the diamond; turned by 45
// degrees, its edges do and make the square.
Mesh BadgeMesh(ColourShape shape) {
    switch (shape) {
        // A triangle's first corner points along +z, up the screen.
        case ColourShape::Triangle:
            return ProceduralMesh::Cylinder(0.5f, 0.08f, 3);
        case ColourShape::Circle:
            return ProceduralMesh::Cylinder(0.38f, 0.08f, 24);
        case ColourShape::Square: {
            Mesh m;
            ProceduralMesh::Append(m, ProceduralMesh::Cylinder(0.48f, 0.08f, 4), TurnedY(45));
            return m;
        }
        case ColourShape::Diamond:
            return ProceduralMesh::Cylinder(0.48f, 0.08f, 4);
    }
    // Reached only by a value outside the four named shapes, which gets the circle.
    return ProceduralMesh::Cylinder(0.38f, 0.08f, 24);
}

// Trunk and crown are separate meshes so that each can have its own material. Both are centred low
// rather than based at the origin: the trunk spans -1 to 1 and the crown -1.3 to 2.4, so whoever
// places them must lift them.
Mesh Tree(bool crown) {
    if (!crown) return ProceduralMesh::Cylinder(0.35f, 2.0f, 10);
    Mesh top;
    ProceduralMesh::Append(top, ProceduralMesh::Cone(1.8f, 2.6f, 14), At({0, 0, 0}));
    ProceduralMesh::Append(top, ProceduralMesh::Cone(1.4f, 2.2f, 14), At({0, 1.3f, 0}));
    return top;
}

// The spheres reach 0.3 to 0.4 below the origin, so a bush placed at ground height sits partly
// sunk in it.
Mesh Bush() {
    Mesh bush;
    ProceduralMesh::Append(bush, ProceduralMesh::Sphere(0.9f, 14, 10), At({0, 0.5f, 0}));
    ProceduralMesh::Append(bush, ProceduralMesh::Sphere(0.7f, 14, 10), At({0.8f, 0.4f, 0.2f}));
    ProceduralMesh::Append(bush, ProceduralMesh::Sphere(0.65f, 14, 10), At({-0.7f, 0.35f, -0.2f}));
    return bush;
}

Mesh PadMark() {
    Mesh plus = ProceduralMesh::Box({1.5f, 0.06f, 0.38f});
    ProceduralMesh::Append(plus, ProceduralMesh::Box({0.38f, 0.06f, 1.5f}));
    return plus;
}

Mesh HintArrow() {
    Mesh arrow;
    ProceduralMesh::Append(arrow, ProceduralMesh::Cylinder(0.25f, 1.6f, 10), At({0, 3.2f, 0}));
    // The scale of -1 in y turns the cone over to point down. Its tip is 1.3 above the origin, and
    // its wide end at 2.5 overlaps the shaft, which starts at 2.4.
    ProceduralMesh::Append(arrow, ProceduralMesh::Cone(0.7f, 1.2f, 14), At({0, 1.9f, 0}, {1, -1, 1}));
    return arrow;
}

Mesh Jelly() {
    Mesh jelly;
    // Squashed to 0.86, the radius of 0.62 becomes about 0.53 in height, so lifting the centre by
    // 0.53 rests the base on the origin.
    ProceduralMesh::Append(jelly, ProceduralMesh::Sphere(0.62f, 20, 14), At({0, 0.53f, 0}, {1.0f, 0.86f, 1.0f}));
    return jelly;
}

}  // namespace

// The loop makes one frame more than there are segments: the last lies on the first and closes the
// ring. With 40 segments that is 41 frames, 9 degrees apart, starting at +z. segments must be
// above zero, since the angle is divided by it.
Mesh GroundRingMesh(float radius, float band, int segments) {
    std::vector<engine::RibbonFrame> frames;
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 out{std::sin(a), 0, std::cos(a)};
        frames.push_back({out * radius, -out});
    }
    return ProceduralMesh::Ribbon(frames, band);
}

namespace {

// Fills everything but the badges, which are private to Meshes and so are left to Get.
Meshes Build() {
    Meshes m;
    m.minionBody = Share(MinionBody(), "MinionBody");
    m.minionEyes = Share(MinionEyes(), "MinionEyes");
    m.stickManBody = Share(StickManBody(), "StickManBody");
    m.queenBody = Share(QueenBody(), "QueenBody");
    m.queenCrown = Share(QueenCrown(), "QueenCrown");
    m.slotPedestal = Share(ProceduralMesh::Cylinder(0.9f, 0.5f, 20), "SlotPedestal");
    m.sphere = Share(ProceduralMesh::Sphere(0.6f, 18, 12), "Sphere");
    m.disc = Share(ProceduralMesh::Disc(1.3f, 24), "Disc");
    m.pad = Share(ProceduralMesh::Cylinder(1.5f, 0.3f, 24), "BuildPad");
    m.padMark = Share(PadMark(), "BuildPadMark");
    m.hintRing = Share(ProceduralMesh::Disc(2.2f, 32), "HintRing");
    m.hintArrow = Share(HintArrow(), "HintArrow");
    Mesh selection;
    // The lift of 0.1 is part of the mesh, so the ring's object can be placed at ground height.
    ProceduralMesh::Append(selection, GroundRingMesh(2.0f, 0.45f, 40), At({0, 0.1f, 0}));
    m.selectionRing = Share(std::move(selection), "SelectionRing");
    m.treeTrunk = Share(Tree(false), "TreeTrunk");
    m.treeCrown = Share(Tree(true), "TreeCrown");
    m.rock = Share(ProceduralMesh::Sphere(1.0f, 8, 6), "Rock");
    m.bush = Share(Bush(), "Bush");
    m.cube = Share(ProceduralMesh::Box(), "Cube");
    m.ground = Share(ProceduralMesh::Plane({160, 300}, 1, 1), "Ground");  // past the far edge of the tallest view
    m.jelly = Share(Jelly(), "Jelly");
    m.boardBase = Share(ProceduralMesh::Box({9.4f, 0.5f, 2.4f}), "BoardBase");
    m.boardPit = Share(ProceduralMesh::Cylinder(0.7f, 0.1f, 24), "BoardPit");
    m.boardRail = Share(ProceduralMesh::Box({9.6f, 0.22f, 0.22f}), "BoardRail");
    return m;
}

}  // namespace

// The shape's enum value is the index, unchecked, so the values must stay within 0 to 3.
MeshPtr Meshes::Badge(ColourShape shape) const { return badges[static_cast<int>(shape)]; }

const Meshes& Meshes::Get() {
    static const Meshes meshes = [] {
        Meshes m = Build();
        // A shape missing from this list would leave its badge a null pointer.
        for (ColourShape shape :
             {ColourShape::Triangle, ColourShape::Circle, ColourShape::Square, ColourShape::Diamond})
            m.badges[static_cast<int>(shape)] = Share(BadgeMesh(shape), "Badge");
        return m;
    }();
    return meshes;
}

}  // namespace content
