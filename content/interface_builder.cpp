#include "content/interface_builder.hpp"

#include <string>

#include "content/build_controls.hpp"
#include "content/settings_menu.hpp"
#include "content/ui_parts.hpp"
#include "content/world_label.hpp"
#include "game/flow/level_manager.hpp"
#include "game/ui/blink_text.hpp"
#include "game/ui/end_panel.hpp"
#include "game/ui/game_panel.hpp"
#include "game/ui/input_manager.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/money_panel.hpp"
#include "game/ui/save_notice.hpp"
#include "game/ui/tutorial_panel.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kButtonSize{520, 160};

// A panel fills the screen and fades as one through its group.
template <class P>
P& AddPanel(GameObject& canvas, const char* name) {
    GameObject& object = AddElement(canvas, name, Placement::Stretch()).gameObject();
    object.AddComponent<engine::CanvasGroup>();
    return object.AddComponent<P>();
}

Ref<engine::RectTransform> RectOf(GameObject& object) { return object.GetComponent<engine::RectTransform>(); }

MainPanel& BuildMainPanel(GameObject& canvas) {
    auto& panel = AddPanel<MainPanel>(canvas, "MainPanel");
    GameObject& root = panel.gameObject();
    panel.levelText = AddLabel(root, "LevelText", "LEVEL 1", 120, Placement::At(kTop, {0, -190}, {960, 160}));
    AddPicture(root, "Coin", kCircleSprite, kGold, Placement::At(kTop, {-130, -330}, {80, 80}));
    panel.moneyText = AddLabel(root, "MoneyText", "0", 80, Placement::At(kTop, {40, -330}, {300, 110}), kGold);
    Ref<MainPanel> self(panel);
    engine::Button& start =
        AddButton(root, "StartButton", "START", Placement::At(kBottom, {0, 260}, kButtonSize), kGo, [self] {
            if (self) self->OnPressStart();
        });
    start.gameObject().AddComponent<BlinkText>();
    BuildSettingsMenu(root);
    return panel;
}

GamePanel& BuildGamePanel(GameObject& canvas, LevelManager& level) {
    auto& panel = AddPanel<GamePanel>(canvas, "GamePanel");
    GameObject& root = panel.gameObject();

    // The top bar, above the far end of the field: money at the right, the countdown in the middle and its
    // skip button below the money.
    GameObject& money =
        AddPicture(root, "MoneyPanel", kRoundedSprite, kPanel, Placement::At({1, 1}, {-180, -80}, {320, 100}))
            .gameObject();
    AddPicture(money, "Coin", kCircleSprite, kGold, Placement::At({0, 0.5f}, {70, 0}, {80, 80}));
    money.AddComponent<MoneyPanel>().moneyText =
        AddLabel(money, "MoneyText", "0", 72, Placement::At(kCentre, {40, 0}, {220, 110}), kGold);
    money.SetActive(false);
    level.moneyPanel = money;

    GameObject& time =
        AddPicture(root, "TimePanel", kRoundedSprite, kPanel, Placement::At(kTop, {0, -120}, {400, 200})).gameObject();
    AddLabel(time, "TimerTitle", "WAVE IN", 48, Placement::At(kTop, {0, -45}, {380, 64}));
    level.timerText = AddLabel(time, "TimerText", "12", 100, Placement::At(kCentre, {0, -30}, {380, 120}));
    Ref<LevelManager> levelRef(level);
    engine::Button& skip =
        AddButton(time, "SkipButton", "SKIP", Placement::At({1, 0}, {170, 0}, {260, 100}), kGo, [levelRef] {
            if (levelRef) levelRef->SkipTime();
        });
    skip.gameObject().SetActive(false);
    level.skipButton = skip.gameObject();
    time.SetActive(false);
    level.timePanel = time;
    return panel;
}

// One of the end panel's two variants. A won level's backdrop is only a band behind the title, so that the end
// board the camera shows between the title and the button is seen undimmed.
struct EndVariant {
    const char* name;
    const char* title;
    const char* button;
    glm::vec4 titleColour;
    Placement backdrop;
};

EndPanelContainer BuildEndVariant(GameObject& panelRoot, EndPanel& panel, const EndVariant& variant) {
    GameObject& root = AddElement(panelRoot, variant.name, Placement::Stretch()).gameObject();
    AddPicture(root, "Backdrop", kRoundedSprite, kPanel, variant.backdrop);
    GameObject& titleObject =
        AddLabel(root, "Title", variant.title, 104, Placement::At(kCentre, {0, 300}, {940, 180}), variant.titleColour)
            .gameObject();
    Ref<EndPanel> self(panel);
    GameObject& buttonObject =
        AddButton(root, "ContinueButton", variant.button, Placement::At(kCentre, {0, -220}, kButtonSize), kGo, [self] {
            if (self) self->OnPressRestart();
        }).gameObject();
    root.SetActive(false);
    return {RectOf(root), RectOf(titleObject), RectOf(buttonObject)};
}

EndPanel& BuildEndPanel(GameObject& canvas) {
    auto& panel = AddPanel<EndPanel>(canvas, "EndPanel");
    GameObject& root = panel.gameObject();
    panel.success = BuildEndVariant(
        root, panel, {"Success", "LEVEL COMPLETE!", "CONTINUE", kGold, Placement::At(kCentre, {0, 300}, {980, 230})});
    panel.fail = BuildEndVariant(
        root, panel,
        {"Fail", "LEVEL FAILED", "TRY AGAIN", {1.0f, 0.45f, 0.4f, 1}, Placement::At(kCentre, {0, 40}, {960, 900})});
    return panel;
}

TutorialPanel& BuildTutorialPanel(GameObject& canvas, LevelManager& level) {
    auto& panel = AddPanel<TutorialPanel>(canvas, "TutorialPanel");
    GameObject& root = panel.gameObject();
    engine::Text& instruction =
        AddLabel(root, "InstructionText", "", 76, Placement::At(kCentre, {0, -550}, {1000, 170}), kWhite);
    panel.instruction = instruction;
    level.instructionText = instruction;
    level.textRect = RectOf(instruction.gameObject());
    panel.hand = AddPicture(root, "Hand", kTriangleSprite, kWhite, Placement::At(kCentre, {0, -700}, {90, 110}));
    return panel;
}

// A pointing hand whose tip is on the target.
GameObject& AddHand(GameObject& canvas, int index, glm::vec2 target) {
    Placement placement = Placement::At(kCentre, target - kReference * 0.5f, {70, 88});
    placement.pivot = {0.5f, 1.0f};
    GameObject& hand =
        AddPicture(canvas, "Hand" + std::to_string(index), kTriangleSprite, kWhite, placement).gameObject();
    AddPicture(hand, "Palm", kCircleSprite, kWhite, Placement::At(kBottom, {0, -22}, {78, 78}));
    hand.SetActive(false);
    return hand;
}

GameObject& BuildBossSplash(GameObject& canvas) {
    GameObject& splash = AddElement(canvas, "BossSplash", Placement::Stretch()).gameObject();
    AddPicture(splash, "Backdrop", kRoundedSprite, kPanel, Placement::At(kCentre, {0, 520}, {900, 220}));
    AddLabel(splash, "BossText", "BOSS LEVEL", 100, Placement::At(kCentre, {0, 520}, {880, 180}), kGold);
    splash.SetActive(false);
    return splash;
}

// Over everything, at the bottom of the screen: hidden until a save fails.
void BuildSaveNotice(GameObject& canvas) {
    GameObject& notice = AddElement(canvas, "SaveNotice", Placement::Stretch()).gameObject();
    GameObject& message =
        AddPicture(notice, "SaveNoticeBackdrop", kRoundedSprite, kPanel, Placement::At(kBottom, {0, 110}, {940, 110}))
            .gameObject();
    AddLabel(message, "SaveNoticeText", SaveNotice::kText, 48, Placement::Stretch(), kWhite);
    message.SetActive(false);
    notice.AddComponent<SaveNotice>().message = message;
}

void BuildInputManager(GameObject& canvas) {
    // Full screen but no tap target of its own: taps on the play area go on to the world.
    GameObject& input = AddPicture(canvas, "InputManager", "", {0, 0, 0, 0}, Placement::Stretch()).gameObject();
    AddPicture(input, "Cursor", kCircleSprite, {1, 1, 1, 0.6f}, Placement::At(kCentre, {0, 0}, {60, 60}));
    input.AddComponent<InputManager>();
}

}  // namespace

Panels BuildInterface(engine::World& world, LevelManager& level, BuildTurret& build, const HandTargets& hands) {
    // Made first, so that the interface is drawn over the labels.
    world.CreateObject(kLabelCanvas).AddComponent<engine::Canvas>().referenceResolution = kReference;
    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>().referenceResolution = kReference;

    BuildInputManager(canvasObject);
    Panels panels;
    panels.mainPanel = BuildMainPanel(canvasObject);
    panels.gamePanel = BuildGamePanel(canvasObject, level);
    BuildBuildControls(canvasObject, build);
    panels.endPanel = BuildEndPanel(canvasObject);
    panels.tutorialPanel = BuildTutorialPanel(canvasObject, level);
    level.hand.clear();
    for (int i = 0; i < static_cast<int>(hands.size()); ++i)
        level.hand.emplace_back(AddHand(canvasObject, i, hands[static_cast<std::size_t>(i)]));
    level.bossSplash = BuildBossSplash(canvasObject);
    BuildSaveNotice(canvasObject);
    return panels;
}

}  // namespace content
