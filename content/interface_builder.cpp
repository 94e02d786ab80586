#include "content/interface_builder.hpp"

#include <string>

#include "content/build_controls.hpp"
#include "content/safe_area.hpp"
#include "content/settings_menu.hpp"
#include "content/tutorial_hand.hpp"
#include "content/ui_parts.hpp"
#include "content/world_label.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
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

// A panel fills the screen and fades as one through its group; a safe one keeps off a notched phone's notch and
// home bar.
template <class P>
P& AddPanel(GameObject& canvas, const char* name, bool safe = false) {
    GameObject& object = AddElement(canvas, name, Placement::Stretch()).gameObject();
    object.AddComponent<engine::CanvasGroup>();
    if (safe) object.AddComponent<SafeArea>().canvas = canvas.GetComponent<engine::Canvas>();
    return object.AddComponent<P>();
}

Ref<engine::RectTransform> RectOf(GameObject& object) { return object.GetComponent<engine::RectTransform>(); }

MainPanel& BuildMainPanel(GameObject& canvas) {
    auto& panel = AddPanel<MainPanel>(canvas, "MainPanel", true);
    GameObject& root = panel.gameObject();
    AddPlate(root, "TitlePlate", Placement::At(kTop, {0, -205}, {640, 270}));
    panel.levelText = AddLabel(root, "LevelText", "LEVEL 1", 120, Placement::At(kTop, {0, -140}, {600, 150}));
    AddCoin(root, Placement::At(kTop, {-130, -275}, {70, 70}));
    panel.moneyText = AddLabel(root, "MoneyText", "0", 80, Placement::At(kTop, {40, -275}, {300, 100}), kGold);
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
    auto& panel = AddPanel<GamePanel>(canvas, "GamePanel", true);
    GameObject& root = panel.gameObject();

    // The top bar, above the far end of the field: money at the right, the countdown in the middle and its
    // skip button below the money; the two boxes share their top and keep a gap between them.
    GameObject& money =
        AddPicture(root, "MoneyPanel", kRoundedSprite, kPanel, Placement::At({1, 1}, {-170, -80}, {300, 100}))
            .gameObject();
    AddCoin(money, Placement::At({0, 0.5f}, {60, 0}, {76, 76}));
    money.AddComponent<MoneyPanel>().moneyText =
        AddLabel(money, "MoneyText", "0", 72, Placement::At(kCentre, {35, 0}, {200, 100}), kGold);
    money.SetActive(false);
    level.moneyPanel = money;

    GameObject& time =
        AddPicture(root, "TimePanel", kRoundedSprite, kPanel, Placement::At(kTop, {0, -130}, {360, 200})).gameObject();
    AddLabel(time, "TimerTitle", "WAVE IN", 48, Placement::At(kTop, {0, -45}, {340, 64}));
    level.timerText = AddLabel(time, "TimerText", "12", 100, Placement::At(kCentre, {0, -30}, {340, 120}));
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

// One of the end panel's two variants. Both dim the whole screen and lay their texts on a box; a won level's shade
// is light and its box only a band round the title and the details, so that the end board the camera shows between
// them and the button is seen; a lost level's box is near opaque, so that the queen growing after the loss stays
// behind it.
struct EndVariant {
    const char* name;
    const char* title;
    const char* button;
    glm::vec4 titleColour;
    float shade;  ///< the dimming's opacity
    float boxOpacity;
    Placement box;
};

// The level's number and its money under the title: won on a won level, banked on a lost one.
struct EndDetails {
    Ref<engine::Text> level;
    Ref<engine::Text> money;
};

EndDetails AddEndDetails(GameObject& root, float y) {
    EndDetails details;
    details.level = AddLabel(root, "LevelNumber", "LEVEL 1", 72, Placement::At(kCentre, {-140, y}, {360, 100}));
    AddCoin(root, Placement::At(kCentre, {90, y}, {64, 64}));
    details.money = AddLabel(root, "Money", "0", 72, Placement::At(kCentre, {200, y}, {180, 100}), kGold);
    return details;
}

EndPanelContainer BuildEndVariant(GameObject& panelRoot, EndPanel& panel, LevelManager& level,
                                  const EndVariant& variant, bool won) {
    GameObject& root = AddElement(panelRoot, variant.name, Placement::Stretch()).gameObject();
    AddPicture(root, "Shade", "", {0, 0, 0, variant.shade}, Placement::Stretch());
    AddPicture(root, "Backdrop", kRoundedSprite, glm::vec4(glm::vec3(kPanel), variant.boxOpacity), variant.box);
    GameObject& titleObject =
        AddLabel(root, "Title", variant.title, 104, Placement::At(kCentre, {0, 330}, {940, 160}), variant.titleColour)
            .gameObject();
    const EndDetails details = AddEndDetails(root, 200);
    level.endGameEvent.AddListener([details, won](bool success) {
        if (success != won || !details.level || !details.money) return;
        // Heard before the won level is counted up and its money banked.
        const GameManager* game = GameManager::instance.get();
        const int money = won ? (game ? game->money : 0) : (DataManager::instance ? DataManager::instance->money : 0);
        details.level->text = "LEVEL " + std::to_string(game ? game->level : 1);
        details.money->text = (won ? "+" : "") + std::to_string(money);
    });
    Ref<EndPanel> self(panel);
    GameObject& buttonObject =
        AddButton(root, "ContinueButton", variant.button, Placement::At(kCentre, {0, -220}, kButtonSize), kGo, [self] {
            if (self) self->OnPressRestart();
        }).gameObject();
    root.SetActive(false);
    return {RectOf(root), RectOf(titleObject), RectOf(buttonObject)};
}

EndPanel& BuildEndPanel(GameObject& canvas, LevelManager& level) {
    auto& panel = AddPanel<EndPanel>(canvas, "EndPanel");
    GameObject& root = panel.gameObject();
    panel.success = BuildEndVariant(
        root, panel, level,
        {"Success", "LEVEL COMPLETE!", "CONTINUE", kGold, 0.3f, 0.85f, Placement::At(kCentre, {0, 270}, {980, 340})},
        true);
    panel.fail = BuildEndVariant(root, panel, level,
                                 {"Fail",
                                  "LEVEL FAILED",
                                  "TRY AGAIN",
                                  {1.0f, 0.5f, 0.45f, 1},
                                  0.6f,
                                  0.97f,
                                  Placement::At(kCentre, {0, 70}, {960, 800})},
                                 false);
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
    Placement hand = Placement::At(kCentre, {0, -700}, {100, 200});
    hand.pivot = {0.5f, 1.0f};
    panel.hand = AddFingerPictures(AddElement(root, "Hand", hand).gameObject());
    return panel;
}

// A pointing hand whose tip follows the target.
GameObject& AddHand(GameObject& canvas, int index, const HandTarget& target) {
    Placement placement = Placement::At(kCentre, {0, 0}, {100, 200});
    placement.pivot = {0.5f, 1.0f};
    GameObject& hand = AddElement(canvas, "Hand" + std::to_string(index), placement).gameObject();
    AddFingerPictures(hand);
    auto& pointer = hand.AddComponent<TutorialHand>();
    pointer.target = target.world;
    pointer.offset = target.offset;
    pointer.canvas = canvas.GetComponent<engine::Canvas>();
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
    // The hands come before the panels, so that every panel is drawn over them.
    level.hand.clear();
    for (const HandTarget& target : hands)
        level.hand.emplace_back(AddHand(canvasObject, static_cast<int>(level.hand.size()), target));
    Panels panels;
    panels.mainPanel = BuildMainPanel(canvasObject);
    panels.gamePanel = BuildGamePanel(canvasObject, level);
    BuildBuildControls(canvasObject, build);
    panels.endPanel = BuildEndPanel(canvasObject, level);
    panels.tutorialPanel = BuildTutorialPanel(canvasObject, level);
    level.bossSplash = BuildBossSplash(canvasObject);
    BuildSaveNotice(canvasObject);
    return panels;
}

}  // namespace content
