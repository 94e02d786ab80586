// The shared materials of content: one per colour and one per kind of scenery. Objects that change their own
// colour (the queen's slots) get their own copies instead.
#pragma once

#include <array>
#include <memory>

#include "content/colours.hpp"
#include "platform/render/material.hpp"

namespace content {

using MaterialPtr = std::shared_ptr<engine::Material>;

struct Palette {
    std::array<MaterialPtr, 4> colour;    ///< by colour slot: red, purple, green, pink
    std::array<MaterialPtr, 4> areaMark;  ///< the same hues, see-through, for marks on the ground
    MaterialPtr badge;                    ///< the light shape badge on top of a minion or sphere
    MaterialPtr eyes;
    MaterialPtr ground;
    MaterialPtr road;
    MaterialPtr roadEdge;
    MaterialPtr roadArrow;  ///< the marks on the road that point the way the minions walk
    MaterialPtr pad;
    MaterialPtr padMark;
    MaterialPtr hint;
    MaterialPtr selection;  ///< the mark round a selected turret
    MaterialPtr trunk;
    MaterialPtr leaves;
    MaterialPtr rock;
    MaterialPtr queen;
    MaterialPtr crown;
    MaterialPtr pedestal;  ///< the slots' colour before they fill
    MaterialPtr board;     ///< the end-of-level board and its pits
    MaterialPtr pit;

    static const Palette& Get();
};

}  // namespace content
