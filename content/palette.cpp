/*
 * Makes the shared materials once, on the first call of Get, and gives each later caller the same
 * set. The palette is const but its pointers lead to materials that can be changed, so a colour
 * set through one of them shows on every object that shares it.
 */
#include "content/palette.hpp"

#include <string>
#include <utility>

namespace content {
namespace {

MaterialPtr Make(std::string name, glm::vec4 colour, const char* shader = "lit") {
    return std::make_shared<engine::Material>(std::move(name), shader, colour);
}

Palette Build() {
    Palette p;
    // The palette's arrays hold four places, so kColours must not grow past four without them.
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const Colour& c = kColours[i];
        p.colour[i] = Make(std::string(c.name), Opaque(c.rgb));
        p.areaMark[i] = Make(std::string(c.name) + " mark", glm::vec4(c.rgb, 0.55f), "unlit");
        // The marks and the hint, whose alpha is below 1, are the materials switched to
        // transparent.
        p.areaMark[i]->SetTransparent(true);
    }
    p.badge = Make("Badge", {0.97f, 0.96f, 0.92f, 1});
    p.eyes = Make("Eyes", {1, 1, 1, 1}, "unlit");
    p.ground = Make("Ground", {0.26f, 0.44f, 0.22f, 1});  // darker than the minions and the queen, so they stand out
    p.road = Make("Road", {0.86f, 0.74f, 0.52f, 1});
    p.roadEdge = Make("RoadEdge", {0.5f, 0.38f, 0.25f, 1});
    p.roadArrow = Make("RoadArrow", {0.97f, 0.91f, 0.76f, 1});
    p.pad = Make("BuildPad", {0.8f, 0.78f, 0.74f, 1});
    p.padMark = Make("BuildPadMark", {1, 1, 1, 1});
    p.padMark->SetColor("_EmissionColor", {0.25f, 0.25f, 0.25f, 1});
    p.hint = Make("Hint", {1.0f, 0.86f, 0.2f, 0.8f}, "unlit");
    p.hint->SetTransparent(true);
    p.selection = Make("Selection", {1.0f, 0.93f, 0.55f, 1}, "unlit");
    p.trunk = Make("Trunk", {0.5f, 0.34f, 0.2f, 1});
    p.leaves = Make("Leaves", {0.2f, 0.52f, 0.26f, 1});
    p.rock = Make("Rock", {0.6f, 0.6f, 0.58f, 1});
    p.queen = Make("Queen", {0.98f, 0.84f, 0.9f, 1});
    p.crown = Make("Crown", {1.0f, 0.8f, 0.2f, 1});
    p.crown->SetColor("_EmissionColor", {0.4f, 0.3f, 0.05f, 1});
    p.pedestal = Make("SlotDefault", {0.85f, 0.85f, 0.88f, 1});
    p.board = Make("Board", {0.97f, 0.93f, 0.84f, 1});
    p.pit = Make("BoardPit", {0.36f, 0.3f, 0.42f, 1});
    return p;
}

}  // namespace

// The static is built on first use, so no material is made before something asks for one.
const Palette& Palette::Get() {
    static const Palette palette = Build();
    return palette;
}

}  // namespace content
