/*
 * Builds the controls for placing and razing turrets. RegisterSelectionTarget puts a template in
 * the registry, BuildBuildManager makes the controller and loads that template with the turrets,
 * and BuildBuildControls makes the canvas elements and stores them in the controller and its
 * panel. They run in that order, as each uses what the one before left. Presses travel the other
 * way: the buttons call BuildTurret methods through Calls.
 */
#include "content/build_controls.hpp"

#include <string>

#include "content/colliders.hpp"
#include "content/colours.hpp"
#include "content/parts.hpp"
#include "content/ui_parts.hpp"
#include "game/turrets/build_panel.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

// The selection target: a box over the turret's head that the tap ray meets before anything under it.
constexpr glm::vec3 kSelectionSize{2.6f, 2.6f, 2.6f};
constexpr float kPanelButton = 130;  ///< canvas units across a colour button
constexpr float kPanelFrame = 110;   ///< canvas units across the frame at the tap
constexpr glm::vec4 kFrame{1, 1, 1, 0.85f};

// One colour button of the build panel: the colour, its shape and its cost label.
struct PanelButton {
    const char* object;
    // Index into kColours, which gives the button its hue and shape.
    std::size_t colourSlot;
    void (BuildTurret::*build)();
    // Pointers to members, so that one loop can fill a different pair of panel fields for each
    // row.
    Ref<engine::Text> BuildPanel::*costText;
    Ref<GameObject> BuildPanel::*ui;
};
constexpr PanelButton kPanelButtons[] = {
    {"RedButton", 0, &BuildTurret::RedTurret, &BuildPanel::redCostText, &BuildPanel::RedUI},
    {"PurpleButton", 1, &BuildTurret::PurpleTurret, &BuildPanel::purpleCostText, &BuildPanel::PurpleUI},
    {"GreenButton", 2, &BuildTurret::GreenTurret, &BuildPanel::greenCostText, &BuildPanel::GreenUI},
};

const char* ShapeSprite(ColourShape shape) {
    switch (shape) {
        case ColourShape::Triangle: return kTriangleSprite;
        case ColourShape::Circle: return kCircleSprite;
        case ColourShape::Square: return kSquareSprite;
        // Shares the square's picture; the panel's rows use slots 0 to 2 and so never ask for a
        // diamond.
        case ColourShape::Diamond: return kSquareSprite;
    }
    return kCircleSprite;
}

// A call on the live build controller, as a control bound in the scene makes it.
std::function<void()> Calls(BuildTurret& build, void (BuildTurret::*operation)()) {
    // Holds a Ref and tests it at each press, so a press does nothing once the controller is gone.
    return [self = Ref<BuildTurret>(build), operation] {
        if (self) (self.get()->*operation)();
    };
}

GameObject& BuildPanelObject(GameObject& canvas, BuildTurret& build, BuildPanel& panel) {
    const Placement centred = Placement::At({0.5f, 0.5f}, {0, 0}, {kPanelButton, kPanelButton});
    GameObject& root = AddElement(canvas, "BuildPanel", centred).gameObject();
    // Child 0, the frame at the tap, closes the panel; children 1 to 3 fan out from under it.
    engine::Button& frame = AddRoundButton(root, "CloseButton", Placement::At({0.5f, 0.5f}, {0, 0},
                                                                              {kPanelFrame, kPanelFrame}),
                                           kFrame, Calls(build, &BuildTurret::CloseUI));
    frame.gameObject().GetComponent<engine::Image>()->sprite = kRingSprite;
    // Row order is child order: red becomes child 1, the index RedButtonAfterFanOut passes on.
    // Reordering the rows would break that.
    for (const PanelButton& row : kPanelButtons) {
        const Colour& colour = kColours[row.colourSlot];
        engine::Button& button = AddRoundButton(root, row.object, centred, Opaque(colour.rgb), Calls(build, row.build));
        // Shape and cost sit 48 units apart, enough for a picture 44 high and a label 48 high not
        // to overlap.
        AddPicture(button.gameObject(), "Shape", ShapeSprite(colour.shape), {1, 1, 1, 0.9f},
                   Placement::At({0.5f, 0.5f}, {0, 22}, {44, 44}));
        panel.*row.costText = AddLabel(button.gameObject(), "Cost", "", 40,
                                        Placement::At({0.5f, 0.5f}, {0, -26}, {kPanelButton, 48}));
        panel.*row.ui = button.gameObject();
    }
    // The layout's offer shows purple and green (BuildPanel); red is always there.
    panel.PurpleUI->SetActive(false);
    panel.GreenUI->SetActive(false);
    // Hidden last, as a whole; red keeps its own active flag and so appears with the root.
    root.SetActive(false);
    return root;
}

}  // namespace

void RegisterSelectionTarget(engine::ResourceRegistry& registry) {
    RegisterTemplate(registry, kSelectionTemplate, "TurretSettings",
                     [](GameObject& root) { AddBoxCollider(root, {0, 0, 0}, kSelectionSize, false); });
}

// The turret and selection templates are looked up by name here, so they must be registered before
// the scene is built.
BuildTurret& BuildBuildManager(engine::World& world, bool razeMode) {
    GameObject& object = world.CreateObject("BuildManager");
    auto& build = object.AddComponent<BuildTurret>();
    object.AddComponent<BuildPanel>();
    const engine::ResourceRegistry& templates = world.resources();
    build.redTurret = templates.Load(kMinionColours[0].turretTag);
    build.purpleTurret = templates.Load(kMinionColours[1].turretTag);
    build.greenTurret = templates.Load(kMinionColours[2].turretTag);
    build.pinkTurret = templates.Load("PinkTower");
    build.rayObject = templates.Load(kSelectionTemplate);
    // The three lists get the same length, so one slot index fits them all.
    build.turrets.resize(kTurretSlots);
    build.area.resize(kTurretSlots);
    build.rayTarget.resize(kTurretSlots);
    build.RazeMode = razeMode;
    GameObject& ranges = world.CreateObject("Ranges", &object.transform());
    ranges.SetActive(false);
    build.ranges = ranges;
    return build;
}

// Needs the controller from BuildBuildManager, since the BuildPanel is fetched from the same
// object and used unchecked.
void BuildBuildControls(GameObject& canvas, BuildTurret& build) {
    BuildPanel& panel = *build.gameObject().GetComponent<BuildPanel>();
    build.buildPaneL = BuildPanelObject(canvas, build, panel);

    // Placed 180 units above the raze button, more than either is tall, so the two stay clear of
    // each other.
    GameObject& raze = AddPicture(canvas, "RazePanel", kRoundedSprite, kPanel,
                                  Placement::At({0.5f, 0.0f}, {0, 420}, {520, 140}))
                           .gameObject();
    build.razeIncomeText = AddLabel(raze, "RazeIncomeText", "RAZE FOR A FIFTH OF THE COST", 40, Placement::Stretch());
    raze.SetActive(false);
    build.razePaneL = raze;

    engine::Button& razeButton = AddButton(canvas, "RazeButton", "RAZE", Placement::At({0.5f, 0.0f}, {0, 240},
                                                                                     {360, 130}),
                                           {0.86f, 0.33f, 0.25f, 1}, Calls(build, &BuildTurret::Raze));
    razeButton.gameObject().SetActive(false);
    build.razeButton = razeButton.gameObject();
    build.rect = razeButton.gameObject().GetComponent<engine::RectTransform>();
}

glm::vec2 RedButtonAfterFanOut(glm::vec2 screenPoint) {
    // The offset depends on how far the point lies from the middle of the reference width: a point
    // on the middle line passes 0, one 100 units to its left passes -100.
    return screenPoint + BuildTurret::FanOffset(1, screenPoint.x - kReference.x * 0.5f);
}

}  // namespace content
