#include "content/build_controls.hpp"

#include <string>

#include "content/colliders.hpp"
#include "content/colours.hpp"
#include "content/meshes.hpp"
#include "content/palette.hpp"
#include "content/parts.hpp"
#include "content/short_screen_place.hpp"
#include "content/sound_cues.hpp"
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

// The selection target: a box round the turret from its foot to its head and no wider than its plinth, that the tap
// ray meets before anything under it. Its clone stands 4 units above the spot, so the box reaches down from there;
// kept within the turret's own footprint, it leaves every free spot beyond the turret to its own taps.
constexpr glm::vec3 kSelectionSize{2.8f, 4.4f, 2.8f};
constexpr glm::vec3 kSelectionCentre{0, 2.2f - 4.0f, 0};
constexpr float kPanelButton = 130;  ///< canvas units across a colour button
constexpr float kPanelFrame = 110;   ///< canvas units across the frame at the tap
constexpr float kCloseCross = 48;    ///< canvas units across the close button's cross
constexpr glm::vec4 kCloseFace{0.12f, 0.14f, 0.22f, 0.92f};
constexpr glm::vec4 kWarning{1.0f, 0.45f, 0.4f, 1};  ///< the price of a colour the money cannot pay for
constexpr glm::vec4 kRaze{0.7f, 0.2f, 0.15f, 1};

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
    // Child 0, the ring at the tap, closes the panel: a dark disc with a light rim and a cross, seen on any ground.
    // Children 1 to 3 fan out from under it.
    const Placement frame = Placement::At({0.5f, 0.5f}, {0, 0}, {kPanelFrame, kPanelFrame});
    GameObject& close =
        AddRoundButton(root, "CloseButton", frame, kCloseFace, Calls(build, &BuildTurret::CloseUI)).gameObject();
    AddPicture(close, "Ring", kRingSprite, kWhite, Placement::Stretch());
    AddPicture(close, "Cross", kCrossSprite, kWhite, Placement::At({0.5f, 0.5f}, {0, 0}, glm::vec2(kCloseCross)));
    for (const PanelButton& row : kPanelButtons) {
        const Colour& colour = kColours[row.colourSlot];
        // A press answers with the build's sound or the refusal's, never with a tap besides.
        engine::Button& button =
            AddRoundButton(root, row.object, centred, Opaque(colour.rgb), Calls(build, row.build), TapSound::Silent);
        AddPicture(button.gameObject(), "Shape", ShapeSprite(colour.shape), {1, 1, 1, 0.9f},
                   Placement::At({0.5f, 0.5f}, {0, 22}, {44, 44}));
        // The price reads on the light green face as on the dark red one, and on a dimmed face in the warning colour.
        panel.*row.costText = &Outlined(AddLabel(button.gameObject(), "Cost", "", 40,
                                                 Placement::At({0.5f, 0.5f}, {0, -26}, {kPanelButton - 10, 48})));
        panel.*row.ui = button.gameObject();
    }
    panel.priceColor = kWhite;
    panel.warningColor = kWarning;
    panel.refusedEvent.AddListener([] { PlayCue("refused"); });
    // The layout's offer shows purple and green (BuildPanel); red is always there.
    panel.PurpleUI->SetActive(false);
    panel.GreenUI->SetActive(false);
    root.SetActive(false);
    return root;
}

}  // namespace

void RegisterSelectionTarget(engine::ResourceRegistry& registry) {
    RegisterTemplate(registry, kSelectionTemplate, "TurretSettings",
                     [](GameObject& root) { AddBoxCollider(root, kSelectionCentre, kSelectionSize, false); });
}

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
    build.turrets.resize(kTurretSlots);
    build.area.resize(kTurretSlots);
    build.rayTarget.resize(kTurretSlots);
    build.RazeMode = razeMode;
    GameObject& ranges = world.CreateObject("Ranges", &object.transform());
    ranges.SetActive(false);
    build.ranges = ranges;
    GameObject& mark = world.CreateObject("SelectionMark", &object.transform());
    AddMesh(mark, Meshes::Get().selectionRing, Palette::Get().selection);
    mark.SetActive(false);
    build.selectionMark = mark;
    return build;
}

void BuildBuildControls(GameObject& canvas, BuildTurret& build) {
    BuildPanel& panel = *build.gameObject().GetComponent<BuildPanel>();
    build.buildPaneL = BuildPanelObject(canvas, build, panel);

    GameObject& raze = AddPicture(canvas, "RazePanel", kRoundedSprite, kPanel,
                                  Placement::At({0.5f, 0.0f}, {0, 420}, {520, 140}))
                           .gameObject();
    build.razeIncomeText = AddLabel(raze, "RazeIncomeText", "RAZE FOR A FIFTH OF THE COST", 40, Placement::Stretch());
    raze.SetActive(false);
    build.razePaneL = raze;

    // Under the queen on a phone; on a shorter screen (a tablet's 3 : 4) that would be over her, so it goes to the
    // field's lower right corner.
    const Placement razeUnderTheQueen = Placement::At({0.5f, 0.0f}, {0, 240}, {360, 130});
    engine::Button& razeButton =
        AddButton(canvas, "RazeButton", "RAZE", razeUnderTheQueen, kRaze, Calls(build, &BuildTurret::Raze));
    PlaceForTheScreen(razeButton.gameObject(), canvas, razeUnderTheQueen,
                      Placement::At({1.0f, 0.0f}, {-195, 72}, razeUnderTheQueen.size));
    razeButton.gameObject().SetActive(false);
    build.razeButton = razeButton.gameObject();
    build.rect = razeButton.gameObject().GetComponent<engine::RectTransform>();
    const engine::Transform& buttonTransform = razeButton.transform();
    build.razeButtonText =
        buttonTransform.GetChild(buttonTransform.childCount() - 1).gameObject().GetComponent<engine::Text>();
}

}  // namespace content
