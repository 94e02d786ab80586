/*
 * Raises and lowers one blend shape at a time, and asks NextBlend for another whenever a pulse
 * ends.
 */
#include "game/waves/queen_blend.hpp"

#include "game/waves/walk_cycle.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/mesh_renderer.hpp"

using namespace engine;

void QueenBlend::Start() {
    skin = GetComponent<SkinnedMeshRenderer>();
    blendUp = true;
    blendMax = 50;
    blendSpeed = 100;
}

void QueenBlend::Update() {
    if (skin) skin->SetBlendShapeWeight(whichBlend, blendShape);
    if (StepWalkCycle(blendShape, blendUp, blendDown, blendSpeed, blendMax, Time::deltaTime()))
        whichBlend = NextBlend(whichBlend);
}

// From shape 3 the order is 3, 2, 1, 0, 1, 0.
int QueenBlend::NextBlend(int current) const { return current != 0 ? current - 1 : 1; }

void QueenBlend2::Start() {
    // The base Start sets the pulse's speed and height; only the first shape differs.
    QueenBlend::Start();
    whichBlend = 2;
}

int QueenBlend2::NextBlend(int current) const { return current == 2 ? 0 : 2; }
