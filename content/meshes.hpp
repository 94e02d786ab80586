// The meshes content is made of, built from primitives once and shared by every object that draws them.
#pragma once

#include <memory>

#include "content/colours.hpp"
#include "platform/render/mesh.hpp"

namespace content {

using MeshPtr = std::shared_ptr<const engine::Mesh>;

// A flat ring on the ground about the origin, band units wide, facing up.
engine::Mesh GroundRingMesh(float radius, float band, int segments);

struct Meshes {
    MeshPtr minionBody;  ///< blend shape 0: the walk squash
    MeshPtr minionEyes;
    MeshPtr stickManBody;
    MeshPtr queenBody;   ///< blend shapes 0-3: breathe, stretch, sway, bow
    MeshPtr queenCrown;  ///< the same four shapes, pulsed on their own
    MeshPtr slotPedestal;
    MeshPtr sphere;
    MeshPtr disc;
    MeshPtr pad;
    MeshPtr padMark;  ///< a plus lying on the pad: here a turret can stand
    MeshPtr hintRing;
    MeshPtr selectionRing;  ///< round the base of the turret that the raze button would raze, just above the ground
    MeshPtr hintArrow;
    MeshPtr treeTrunk;
    MeshPtr treeCrown;
    MeshPtr rock;
    MeshPtr bush;
    MeshPtr cube;  ///< a unit cube about its centre, scaled into the gate's posts, lintel and mouth
    MeshPtr ground;
    MeshPtr jelly;  ///< a gumdrop standing on its origin, so that it squashes and stretches about its base
    MeshPtr boardBase;
    MeshPtr boardPit;
    MeshPtr boardRail;

    // The flat badge of a colour's shape, lying face up.
    MeshPtr Badge(ColourShape shape) const;

    static const Meshes& Get();

private:
    MeshPtr badges[4];
};

}  // namespace content
