/*
 * Turns a tap into a raycast and, by the tag of what it hits, opens the build panel on a free spot
 * or selects a standing turret. A colour button then builds on the stored spot, filling one index
 * of three parallel slot arrays; a raze works from the selected index, pays back part of the cost
 * and shows the spot again. The money and costs live in GameManager and BuildPanel, the outcome
 * and tutorial flags in LevelManager. Once the level is decided, taps, builds and razes are turned
 * away, and the end event clears the controls.
 */
#include "game/turrets/build_turret.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/turrets/build_panel.hpp"
#include "game/turrets/green_tower.hpp"
#include "game/turrets/purple_tower.hpp"
#include "game/turrets/tower_script.hpp"
#include "game/waves/income_ui.hpp"
#include "platform/core/input.hpp"
#include "platform/core/math.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

using namespace engine;

Ref<BuildTurret> BuildTurret::instance;

// What tells the three built colours apart.
struct BuildColour {
    // Compared with a standing turret's tag to find its colour again, so the turret's template
    // must carry this same tag or it can be neither refunded nor razed.
    std::string_view turretTag;
    std::string_view deathEffect;  ///< cloned twice as the wreck of a raze
    int BuildPanel::*cost;
    Ref<GameObject> BuildPanel::*button;  ///< the build panel's button of the colour
};

namespace {

constexpr std::string_view kBuildSpotTag = "tp";
constexpr std::string_view kSelectionTag = "TurretSettings";
constexpr glm::vec3 kSelectionLift{0, 4, 0};
constexpr glm::vec3 kWreckLift{0, 2, 0};
// A raze pays back the cost divided by this, that is one fifth.
constexpr int kRefundShare = 5;
constexpr int kTutorialMoney = 100;
constexpr float kTutorCloseDelay = 5;
constexpr float kKeepClearGap = 12;  ///< canvas units between the fanned-out panel and what it keeps clear of

// The panel's fan-out: where children 1 to 3 go, as offsets from the build controller's own place.
constexpr float kEdge = 160;
constexpr float kFanSeconds = 0.2f;
// One move along one axis; a child that shifts both ways has two entries, and an axis without an
// entry stays at 0.
struct FanMove {
    int child;
    Axis axis;
    float offset;
};
constexpr FanMove kRightEdgeFan[] = {{1, Axis::X, -350}, {1, Axis::Y, 75}, {2, Axis::X, -350},
                                     {2, Axis::Y, -75},  {3, Axis::Y, 150}};
constexpr FanMove kMiddleFan[] = {{1, Axis::Y, 150}, {2, Axis::Y, -150}, {3, Axis::X, 250}};
constexpr FanMove kLeftEdgeFan[] = {{1, Axis::Y, 150}, {2, Axis::Y, -150}, {3, Axis::X, 350}, {3, Axis::Y, 75}};

// Near the right edge two children go left, near the left edge one goes right, in the middle one goes right.
std::span<const FanMove> FanRow(float x) {
    // The bounds belong to the edges: x = 160 takes the right-edge row and x = -160 the left-edge
    // row, while -159 is still the middle.
    if (x >= kEdge) return kRightEdgeFan;
    if (x > -kEdge) return kMiddleFan;
    return kLeftEdgeFan;
}

constexpr BuildColour kRedBuild{"RedTower", "RedDead", &BuildPanel::redCost, &BuildPanel::RedUI};
constexpr BuildColour kPurpleBuild{"PurpleTower", "PurpleDead", &BuildPanel::purpleCost, &BuildPanel::PurpleUI};
constexpr BuildColour kGreenBuild{"GreenTower", "GreenDead", &BuildPanel::greenCost, &BuildPanel::GreenUI};

const BuildColour* BuildColourOf(const GameObject& turret) {
    for (const BuildColour* colour : {&kRedBuild, &kPurpleBuild, &kGreenBuild})
        if (turret.CompareTag(colour->turretTag)) return colour;
    return nullptr;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowHand(std::size_t index, bool shown) {
    const LevelManager* level = LevelManager::instance.get();
    if (level && index < level->hand.size()) Show(level->hand[index], shown);
}

bool OnLevelOne() { return GameManager::instance && GameManager::instance->level == 1; }

// Without a LevelManager nothing counts as decided, so building works in a scene that has none.
bool LevelDecided() {
    const LevelManager* level = LevelManager::instance.get();
    return level && (level->isOver || level->isFail);
}

}  // namespace

void BuildTurret::Awake() {
    if (!instance) instance = this;
}

void BuildTurret::Start() {
    if (!LevelManager::instance) return;
    Ref<BuildTurret> self = this;
    // The result is ignored, since a win and a loss both end the controls. The Ref guards against
    // this component being gone when the event is raised.
    LevelManager::instance->endGameEvent.AddListener([self](bool) {
        if (self) self->StopControls();
    });
}

// The tap is handled first so that the mark and the raze label already follow a selection made in
// this same frame.
void BuildTurret::Update() {
    HandleTap();
    ArmTutorial();
    ShowSelection();
}

void BuildTurret::HandleTap() {
    if (!Input::GetPointerDown() || LevelDecided()) return;
    const glm::vec2 point = Input::pointerPosition();
    // A tap on a control is the control's alone: no build panel opens behind a button.
    if (world().Get<UiSystem>().IsPointerOverUi(point)) return;
    const Camera* camera = Camera::main();
    RaycastHit hit;
    if (!camera || !Physics::Raycast(camera->ScreenPointToRay(point), hit) || !hit.collider) return;
    GameObject& h = hit.collider->gameObject();

    if (h.CompareTag(kBuildSpotTag) && !isPanelOpen && !RazeMode) {
        OpenBuildPanel(h, point);
    } else if (h.CompareTag(kSelectionTag)) {
        Select(h);
    }
    // A hit on anything but a selection target hides the ranges, including a build spot tapped
    // while the panel is open. Taps on the interface or into empty space have returned earlier and
    // leave them showing.
    if (!h.CompareTag(kSelectionTag)) CloseRanges();
}

void BuildTurret::OpenBuildPanel(GameObject& spot, glm::vec2 point) {
    // On level 1 the first opening moves the pointer from the spot to the colour button and starts
    // the delayed closing of the tutorial. A later one, after ArmTutorial has set tutorRepeat,
    // just hides the third pointer.
    if (OnLevelOne() && LevelManager::instance) {
        LevelManager& level = *LevelManager::instance;
        if (level.onTutorial) {
            ShowHand(0, false);
            ShowHand(1, true);
            level.onTutorial = false;
            level.Tutorial();
            CloseTutor();
        } else if (tutorRepeat) {
            ShowHand(2, false);
            level.onTutorial = false;
        }
    }
    target = spot;
    if (!buildPaneL) return;
    Transform& panel = buildPaneL->transform();
    // Placed at the tap first so that its local x can be read; that x picks the fan-out row and
    // with it the drop applied next.
    panel.SetPosition({point, 0});
    const float x = panel.localPosition().x;
    panel.SetPosition({point.x, point.y - DropBelowKeepClear(point, x), 0});
    buildPaneL->SetActive(true);
    FanOut(x);
    isPanelOpen = true;
}

// Works out the box the fanned-out children will fill, finds the lowest bottom edge among the
// visible rectangles above its width, and returns how far the box would reach past that edge. With
// scale 1, a child 100 high at offset 150 gives a top of 200; for a tap at y = 900 under an edge
// at 1000 the drop is 900 + 200 + 12 - 1000 = 112.
float BuildTurret::DropBelowKeepClear(glm::vec2 point, float x) const {
    const RectTransform* root = buildPaneL ? buildPaneL->GetComponent<RectTransform>() : nullptr;
    const Canvas* canvas = root ? root->canvas() : nullptr;
    if (!canvas) return 0;
    // The children open from under the tap (at rest they sit on the panel's own place) to their fan-out places: the
    // fanned-out panel's top and sides, canvas units from the tap.
    const Transform& panel = buildPaneL->transform();
    float top = -std::numeric_limits<float>::infinity();
    float left = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < panel.childCount(); ++i)
        if (const RectTransform* child = panel.GetChild(i).gameObject().GetComponent<RectTransform>()) {
            const glm::vec2 at = FanOffset(i, x);
            const glm::vec2 half = child->sizeDelta() * 0.5f;
            top = std::max(top, at.y + half.y);
            left = std::min(left, at.x - half.x);
            right = std::max(right, at.x + half.x);
        }
    // Child sizes and offsets are in canvas units, the tap and the kept-clear rectangles in screen
    // pixels, so the box is scaled before the two are compared.
    const float scale = canvas->scaleFactor();
    const float from = point.x + (left - kKeepClearGap) * scale;
    const float to = point.x + (right + kKeepClearGap) * scale;
    // Only what shows over the panel's width keeps it down.
    float limit = std::numeric_limits<float>::infinity();
    for (const Ref<RectTransform>& rect : keepClear) {
        if (!rect || !rect->gameObject().activeInHierarchy()) continue;
        const Rect clear = rect->screenRect();
        if (clear.max().x >= from && clear.min.x <= to) limit = std::min(limit, clear.min.y);
    }
    // An infinite limit means nothing stands over the panel, an infinite top that no child has a
    // rectangle; either way the panel stays at the tap.
    if (std::isinf(limit) || std::isinf(top)) return 0;
    // Never negative, so a panel that already fits is not lifted.
    return std::max(0.0f, point.y + (top + kKeepClearGap) * scale - limit);
}

void BuildTurret::FanOut(float x) {
    if (!buildPaneL) return;
    Transform& panel = buildPaneL->transform();
    const glm::vec3 own = transform().position();
    for (const FanMove& move : FanRow(x)) {
        if (move.child >= panel.childCount()) continue;
        // Targets count from this controller's own position, which DropBelowKeepClear leaves out;
        // the two agree while the controller stands at 0 in x and y.
        const float base = move.axis == Axis::X ? own.x : own.y;
        TweenLocalPosition(panel.GetChild(move.child), move.axis, base + move.offset, kFanSeconds);
    }
}

// Must read the same rows as FanOut, because the drop is computed from it. Child 1 at panelX 200
// gives (-350, 75); a child without an entry, such as child 0, gives (0, 0).
glm::vec2 BuildTurret::FanOffset(int child, float panelX) {
    glm::vec2 offset{0};
    for (const FanMove& move : FanRow(panelX))
        if (move.child == child) (move.axis == Axis::X ? offset.x : offset.y) = move.offset;
    return offset;
}

// Finds the slot whose selection target was hit, by object identity, and shows the range of the
// turret in that slot. In raze mode the slot is still selected but no range appears.
void BuildTurret::Select(GameObject& selection) {
    Show(razeButton, true);
    Show(razePaneL, false);
    for (std::size_t i = 0; i < rayTarget.size(); ++i) {
        if (rayTarget[i].get() != &selection) continue;
        // Comes before the tower references below are replaced: CloseRanges reaches a range
        // through them, so the previously selected tower's would otherwise stay visible.
        CloseRanges();
        selectedTurret = static_cast<int>(i);
        GameObject* turret = i < turrets.size() ? turrets[i].get() : nullptr;
        if (RazeMode || !turret) continue;
        if (turret->CompareTag(kRedBuild.turretTag)) {
            redTower = turret->GetComponent<TowerScript>();
            if (redTower) Show(redTower->range, true);
        } else if (turret->CompareTag(kPurpleBuild.turretTag)) {
            purpleTower = turret->GetComponent<PurpleTower>();
            if (purpleTower) Show(purpleTower->range, true);
        } else if (turret->CompareTag(kGreenBuild.turretTag)) {
            greenTower = turret->GetComponent<GreenTower>();
            if (greenTower) {
                greenTower->cast = 0;
                Show(greenTower->range, true);
            }
        }
    }
}

int BuildTurret::Refund(const GameObject& turret) {
    const BuildColour* colour = BuildColourOf(turret);
    const BuildPanel* panel = BuildPanel::instance.get();
    // Whole-number division drops the remainder: a cost of 74 pays back 14. The panel's present
    // cost counts, as no record of the price paid is kept.
    return colour && panel ? panel->*colour->cost / kRefundShare : 0;
}

GameObject* BuildTurret::RazeTarget() const {
    // selectedTurret starts at 0 and keeps its value after a raze, so the button's visibility is
    // what tells whether a selection is in force.
    if (!razeButton || !razeButton->activeSelf()) return nullptr;
    const auto slot = static_cast<std::size_t>(selectedTurret);
    GameObject* turret = selectedTurret >= 0 && slot < turrets.size() ? turrets[slot].get() : nullptr;
    return turret && BuildColourOf(*turret) ? turret : nullptr;
}

void BuildTurret::ShowSelection() {
    GameObject* turret = RazeTarget();
    if (selectionMark) {
        selectionMark->SetActive(turret != nullptr);
        if (turret) selectionMark->transform().SetPosition(turret->transform().position());
    }
    if (!razeButtonText) return;
    const int refund = turret ? Refund(*turret) : 0;
    std::string label = refund > 0 ? "RAZE +" + std::to_string(refund) : "RAZE";
    if (razeButtonText->text != label) razeButtonText->text = std::move(label);
}

void BuildTurret::StopControls() {
    CloseUI();
    Show(razeButton, false);
    CloseRanges();
    // Has to come after the raze button is hidden: RazeTarget then finds nothing, which takes the
    // mark away.
    ShowSelection();
}

// Sets tutorRepeat once the first red turret stands, the money has reached 100 and no tutorial is
// showing; it then stays set. OnLevelOne is tested first because it also proves that
// GameManager::instance exists.
void BuildTurret::ArmTutorial() {
    const LevelManager* level = LevelManager::instance.get();
    if (OnLevelOne() && level && !level->onTutorial && GameManager::instance->money >= kTutorialMoney &&
        !tutorRepeat && permission)
        tutorRepeat = true;
}

void BuildTurret::RedTurret() {
    // A refused or failed build leaves the tutorial where it is and the countdown running.
    if (Build(redTurret, kRedBuild) && OnLevelOne()) {
        ShowHand(1, false);
        permission = true;
        if (LevelManager::instance) LevelManager::instance->SkipTime();
    }
}

void BuildTurret::PurpleTurret() { Build(purpleTurret, kPurpleBuild); }

void BuildTurret::GreenTurret() { Build(greenTurret, kGreenBuild); }

bool BuildTurret::Build(const TemplateRef& turretTemplate, const BuildColour& colour) {
    GameManager* game = GameManager::instance.get();
    BuildPanel* panel = BuildPanel::instance.get();
    if (!game || !panel || LevelDecided()) return false;
    // Tested before the spot, so a press without enough money is answered by the shake even when
    // no spot is chosen. Nothing has been created or paid at either early return.
    if (game->money < panel->*colour.cost) {
        panel->Refuse(panel->*colour.button);
        return false;
    }
    if (!target) return false;
    const Transform& spot = target->transform();
    GameObject* turret = Instantiate(turretTemplate, spot.position(), spot.rotation());
    GameObject* selection = Instantiate(rayObject, spot.position() + kSelectionLift, spot.rotation());
    // Takes the first empty slot. The flag ends the loop after one write and is cleared below,
    // otherwise the next build would find no slot.
    for (std::size_t i = 0; i < turrets.size() && !repeat; ++i) {
        if (turrets[i]) continue;
        turrets[i] = turret;
        if (i < rayTarget.size()) rayTarget[i] = selection;
        // Remembers the spot, which Issues is about to hide, so that a raze can offer it again.
        if (i < area.size()) area[i] = target;
        repeat = true;
    }
    repeat = false;
    Issues();
    game->money -= panel->*colour.cost;
    SoundManager::Cue("build");
    return true;
}

void BuildTurret::Issues() {
    Show(target, false);
    Show(buildPaneL, false);
    isPanelOpen = false;
    ResetPanelChildren();
}

void BuildTurret::ResetPanelChildren() {
    if (!buildPaneL) return;
    Transform& panel = buildPaneL->transform();
    for (int i = 0; i < panel.childCount(); ++i) {
        Transform& child = panel.GetChild(i);
        // A fan-out still running would go on moving the child after the reset, and the next
        // fan-out counts on the children starting from the panel's own place.
        Tweens::Kill(&child);
        child.SetLocalPosition({0, 0, 0});
    }
}

// Does not use RazeTarget, which needs the raze button showing: Raze hides that button before
// calling this. The slot's Ref is not cleared here; Build reuses a slot when its Ref tests empty,
// so reuse rests on the Ref emptying with its destroyed turret.
void BuildTurret::RazeTower() {
    if (LevelDecided()) return;
    const auto slot = static_cast<std::size_t>(selectedTurret);
    GameObject* turret = selectedTurret >= 0 && slot < turrets.size() ? turrets[slot].get() : nullptr;
    const BuildColour* colour = turret ? BuildColourOf(*turret) : nullptr;
    if (!colour || !BuildPanel::instance) {
        Show(razePaneL, false);
        return;
    }
    const int refund = Refund(*turret);
    if (GameManager::instance) GameManager::instance->money = SaturatingAdd(GameManager::instance->money, refund);
    const TemplateRef wreck = Resources::Load(colour->deathEffect);
    const Transform& at = turret->transform();
    // Both wrecks show the refund, though the money was added once above. They are cloned before
    // the turret is destroyed, as its transform gives their place.
    for (int i = 0; i < 2; ++i)
        if (GameObject* clone = Instantiate(wreck, at.position() + kWreckLift, at.rotation()))
            ShowIncome(*clone, refund);
    Destroy(*turret);
    if (slot < rayTarget.size()) Destroy(rayTarget[slot].get());
    if (slot < area.size()) Show(area[slot], true);
    Show(razePaneL, false);
    SoundManager::Cue("raze");
}

void BuildTurret::Raze() {
    Show(razeButton, false);
    RazeTower();
}

void BuildTurret::CloseUI() {
    Show(razePaneL, false);
    Show(buildPaneL, false);
    ResetPanelChildren();
    // While this stayed true, HandleTap would ignore further taps on build spots.
    isPanelOpen = false;
}

// Hides ranges through the last selected tower of each colour, and just for colours that have a
// turret in a slot. Code that shows a tower's range must therefore store that tower in the
// matching reference first.
void BuildTurret::CloseRanges() {
    for (const Ref<GameObject>& slot : turrets) {
        const GameObject* turret = slot.get();
        if (!turret) continue;
        if (turret->CompareTag(kRedBuild.turretTag) && redTower) Show(redTower->range, false);
        if (turret->CompareTag(kPurpleBuild.turretTag) && purpleTower) Show(purpleTower->range, false);
        if (turret->CompareTag(kGreenBuild.turretTag) && greenTower) Show(greenTower->range, false);
    }
    Show(ranges, false);
}

void BuildTurret::CloseTutor() {
    // The manager is looked up when the five seconds are over, since it may have gone by then.
    StartSequence(*this, {Wait(kTutorCloseDelay), Do([] {
                              if (LevelManager::instance) LevelManager::instance->CloseTutorial();
                          })});
}
