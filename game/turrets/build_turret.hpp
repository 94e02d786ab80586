// Turns the player's taps into building, selecting and razing turrets, and drives the level-1 tutorial
// steps that belong to building. Lives on the scene object "BuildManager"; the turrets read its slots.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

class TowerScript;
class PurpleTower;
class GreenTower;
class PinkTower;
class Boss;
struct BuildColour;

class BuildTurret : public engine::Component {
public:
    engine::Ref<engine::Text> razeIncomeText;
    int razeIncome = 0;  ///< money; shown by the scene only, the refund comes from the costs
    engine::Ref<engine::GameObject> buildPaneL;  ///< on the screen-space canvas; children 1–3 fan out
    engine::Ref<engine::GameObject> razePaneL;
    engine::Ref<engine::RectTransform> rect;
    engine::TemplateRef redTurret;
    engine::TemplateRef purpleTurret;
    engine::TemplateRef greenTurret;
    engine::TemplateRef pinkTurret;  ///< no operation builds it
    engine::Ref<engine::GameObject> target;  ///< the build spot of the last tap that opened the panel
    engine::TemplateRef rayObject;  ///< the selection target cloned 4 units above every built turret
    engine::Ref<TowerScript> redTower;
    engine::Ref<PurpleTower> purpleTower;
    engine::Ref<GreenTower> greenTower;
    engine::Ref<PinkTower> pinkTower;

    int selectedTurret = 0;  ///< turret slot of the last selection, or of a turret's own raze
    // Turret slots: index i of the three arrays is slot i, written together by a build.
    std::vector<engine::Ref<engine::GameObject>> turrets;
    std::vector<engine::Ref<engine::GameObject>> area;
    std::vector<engine::Ref<engine::GameObject>> rayTarget;
    bool RazeMode = false;
    engine::Ref<engine::GameObject> ranges;
    engine::Ref<engine::GameObject> razeButton;
    engine::Ref<Boss> bossScript;
    engine::Ref<engine::GameObject> gunRotation;
    // While the raze button shows, the selected turret is marked and the button says what razing it pays back.
    engine::Ref<engine::GameObject> selectionMark;  ///< a world object moved onto the selected turret
    engine::Ref<engine::Text> razeButtonText;
    // Interface rectangles (the top bar) that the opened build panel keeps below, fanned out, where they show over it.
    std::vector<engine::Ref<engine::RectTransform>> keepClear;

    static engine::Ref<BuildTurret> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    void RedTurret();
    void PurpleTurret();
    void GreenTurret();
    void RazeTower();
    void Raze();
    void CloseUI();
    void CloseRanges();

    // Where child 1, 2 or 3 of the build panel ends up, from the build controller's place, once it has
    // fanned out from a panel opened at local x panelX (children start at the panel's own place).
    static glm::vec2 FanOffset(int child, float panelX);

private:
    // The refund of a raze of this turret; 0 for an object that is no built colour's turret.
    static int Refund(const engine::GameObject& turret);
    // The turret the raze button would raze now: the live turret of the selected slot while the button shows.
    engine::GameObject* RazeTarget() const;
    void HandleTap();
    void OpenBuildPanel(engine::GameObject& spot, glm::vec2 point);
    // How far below the tap the panel opens so that, fanned out, it stays clear of what of keepClear shows over its
    // width; screen pixels.
    float DropBelowKeepClear(glm::vec2 point, float x) const;
    // Children 1 to 3 move out from the tap, away from the nearer screen edge; x is the panel's local x.
    void FanOut(float x);
    void Select(engine::GameObject& selection);
    void ArmTutorial();
    void ShowSelection();
    // Once the level is decided: the panel, the raze button and the selection go, and no build or raze happens.
    void StopControls();
    // Whether the money covered the cost and the turret was built.
    bool Build(const engine::TemplateRef& turretTemplate, const BuildColour& colour);
    void Issues();
    void ResetPanelChildren();
    void CloseTutor();

    bool isPanelOpen = false;
    bool repeat = false;
    bool tutorRepeat = false;
    bool permission = false;
};
