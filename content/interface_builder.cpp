#include "content/interface_builder.hpp"

#include <string>

#include "content/banked_text.hpp"
#include "content/boss_hand.hpp"
#include "content/build_controls.hpp"
#include "content/coin_amount.hpp"
#include "content/gate_clear_place.hpp"
#include "content/instruction_place.hpp"
#include "content/main_panel_place.hpp"
#include "content/pause_panel.hpp"
#include "content/safe_area.hpp"
#include "content/settings_menu.hpp"
#include "content/top_bar.hpp"
#include "content/tutorial_hand.hpp"
#include "content/ui_parts.hpp"
#include "content/world_label.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/build_panel.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/ui/blink_text.hpp"
#include "game/ui/end_panel.hpp"
#include "game/ui/game_panel.hpp"
#include "game/ui/input_manager.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/money_panel.hpp"
#include "game/ui/pause_menu.hpp"
#include "game/ui/save_notice.hpp"
#include "game/ui/settings_panel.hpp"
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

constexpr glm::vec2 kButtonSize{520, 160};
constexpr glm::vec2 kInstructionSize{730, 200};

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

// On a phone the title stands at the top and START at the bottom; on a shorter screen (a tablet's 3 : 4) those places
// would hide the gate and the queen, so both gather over the field where they leave the two in sight.
MainPanel& BuildMainPanel(GameObject& canvas, Ref<SettingsPanel>& settings) {
    auto& panel = AddPanel<MainPanel>(canvas, "MainPanel", true);
    GameObject& root = panel.gameObject();
    auto& place = root.AddComponent<MainPanelPlace>();
    place.canvas = canvas.GetComponent<engine::Canvas>();
    place.titleTall = Placement::At(kTopMiddle, {0, -205}, {680, 270});
    GameObject& title = AddElement(root, "TitleCard", place.titleTall).gameObject();
    AddPlate(title, "TitlePlate", Placement::At(kCentre, {0, 0}, {640, 270}));
    panel.levelText = AddLabel(title, "LevelText", "LEVEL 1", 120, Placement::At(kCentre, {0, 65}, {600, 150}));
    panel.moneyText =
        AddCoinAmount(title, "MoneyText", Placement::At(kCentre, {0, -70}, {560, 100}), 70, 80, kGold, true).amount;
    place.title = RectOf(title);
    Ref<MainPanel> self(panel);
    place.startTall = Placement::At(kBottomMiddle, {0, 260}, kButtonSize);
    engine::Button& start = AddButton(root, "StartButton", "START", place.startTall, kGo, [self] {
        if (self) self->OnPressStart();
    });
    start.gameObject().AddComponent<BlinkText>();
    place.start = RectOf(start.gameObject());
    place.startGrowth = BlinkText::kGrowth;
    settings = BuildSettingsMenu(root);
    return panel;
}

GamePanel& BuildGamePanel(GameObject& canvas, LevelManager& level) {
    auto& panel = AddPanel<GamePanel>(canvas, "GamePanel", true);
    GameObject& root = panel.gameObject();

    // The top bar, above the far end of the field: money at the right, the countdown in the middle and its
    // skip button below the money; the two boxes share their top and keep a gap between them.
    // Its top stays put when it grows to hold the money's goal.
    Placement pill = Placement::At({1, 1}, {-20, -30}, {300, 100});
    pill.pivot = {1, 1};
    GameObject& money = AddPicture(root, "MoneyPanel", kRoundedSprite, kPanel, pill).gameObject();
    money.AddComponent<MoneyPanel>().moneyText =
        AddCoinAmount(money, "MoneyText", Placement::At(kTopMiddle, {0, -50}, {260, 100}), 76, 72, kGold, false).amount;
    BuildMoneyGoal(money);
    money.SetActive(false);
    level.moneyPanel = money;

    GameObject& time =
        AddPicture(root, "TimePanel", kRoundedSprite, kPanel, Placement::At(kTopMiddle, {0, -130}, {360, 200}))
            .gameObject();
    AddLabel(time, "TimerTitle", "WAVE IN", 48, Placement::At(kTopMiddle, {0, -45}, {340, 64}));
    level.timerText = AddLabel(time, "TimerText", "12", 100, Placement::At(kCentre, {0, -30}, {340, 120}));
    Ref<LevelManager> levelRef(level);
    // Under the money pill; where the gate stands there (layout 3's on a 3 : 4 screen), under the countdown.
    const Placement underThePill = Placement::At({1, 0}, {170, -6}, {260, 88});
    engine::Button& skip = AddButton(time, "SkipButton", "SKIP", underThePill, kGo, [levelRef] {
        if (levelRef) levelRef->SkipTime();
    });
    skip.gameObject().AddComponent<GateClearPlace>().places = {underThePill,
                                                               Placement::At({0.5f, 0}, {0, -60}, underThePill.size)};
    skip.gameObject().SetActive(false);
    level.skipButton = skip.gameObject();
    time.SetActive(false);
    level.timePanel = time;
    BuildPauseControls(root);
    BuildQuotaStrip(root, canvas);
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

// The level's number and its money under the title: on a won level the level's own money and below it what was
// banked; on a lost level why it was lost, the level's number and below it what stays banked.
struct EndDetails {
    Ref<engine::Text> level;
    Ref<engine::Text> money;
    Ref<engine::Text> reason;
};

// A row of the details, centred on the box whatever its numbers' length, and shrunk where it would not fit: a label,
// then a coin with its amount after it.
constexpr float kRowWidth = 900;  ///< canvas units, inside the boxes' rounded ends

Ref<engine::Text> AddCoinRow(GameObject& root, const char* labelName, const char* label, const char* amountName,
                             float y, float fontSize, Ref<engine::Text>& amount) {
    CoinAmount& row = AddLabelledCoinAmount(root, labelName, label, amountName,
                                            Placement::At(kCentre, {0, y}, {kRowWidth, fontSize * 1.4f}),
                                            fontSize * 0.9f, fontSize, kGold);
    amount = row.amount;
    return row.lead;
}

constexpr float kReasonSize = 50;

const char* FailReason(FailCause cause) {
    switch (cause) {
        case FailCause::QueenOverrun:
            return "THE QUEEN WAS OVERRUN";
        case FailCause::BossReachedQueen:
            return "THE BOSS REACHED THE QUEEN";
        case FailCause::MoneyShort:
            return "170 WAS NOT REACHED";
        case FailCause::Unknown:
            break;
    }
    return "";
}

EndDetails AddEndDetails(GameObject& root, bool won) {
    EndDetails details;
    Ref<engine::Text> banked;
    if (won) {
        // A won level's band keeps clear of the end board below it, so its two rows are a little smaller.
        details.level = AddCoinRow(root, "LevelNumber", "LEVEL 1", "Money", 232, 64, details.money);
        AddCoinRow(root, "BankedTitle", "BANKED", "Banked", 158, 64, banked);
        banked->gameObject().AddComponent<BankedText>().label = banked;
    } else {
        details.reason = AddLabel(root, "FailReason", "", kReasonSize, Placement::At(kCentre, {0, 225}, {920, 80}));
        details.level =
            AddLabel(root, "LevelNumber", "LEVEL 1", 72, Placement::At(kCentre, {0, 122}, {kRowWidth, 100}));
        AddCoinRow(root, "BankedTitle", "BANKED", "Money", 22, 72, details.money);
    }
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
    const EndDetails details = AddEndDetails(root, won);
    const Ref<LevelManager> levelRef(level);
    level.endGameEvent.AddListener([details, won, levelRef](bool success) {
        if (success != won || !details.level || !details.money) return;
        // Heard before the won level is counted up and its money banked.
        const GameManager* game = GameManager::instance.get();
        const int money = won ? (game ? game->money : 0) : (DataManager::instance ? DataManager::instance->money : 0);
        details.level->text = "LEVEL " + std::to_string(game ? game->level : 1);
        details.money->text = (won ? "+" : "") + std::to_string(money);
        if (details.reason && levelRef) details.reason->text = FailReason(levelRef->failCause);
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
        {"Success", "LEVEL COMPLETE!", "CONTINUE", kGold, 0.3f, 0.85f, Placement::At(kCentre, {0, 272}, {980, 336})},
        true);
    panel.fail = BuildEndVariant(root, panel, level,
                                 {"Fail",
                                  "LEVEL FAILED",
                                  "TRY AGAIN",
                                  {1.0f, 0.5f, 0.45f, 1},
                                  0.6f,
                                  0.97f,
                                  Placement::At(kCentre, {0, 60}, {960, 760})},
                                 false);
    return panel;
}

TutorialPanel& BuildTutorialPanel(GameObject& canvas, LevelManager& level) {
    auto& panel = AddPanel<TutorialPanel>(canvas, "TutorialPanel");
    GameObject& root = panel.gameObject();
    // The instruction pulses to 1.4 times its size: its rectangle is narrow enough that the text, wrapped and shrunk
    // to fit it, stays on the screen at the pulse's height, and the outline keeps it readable on the path and the
    // ground. Its height is found from the queen's place on the screen, so that it covers neither her nor her slots.
    engine::Text& instruction = Outlined(
        AddLabel(root, "InstructionText", "", 76, Placement::At(kCentre, {0, -550}, kInstructionSize), kWhite));
    instruction.wrap = true;
    auto& place = instruction.gameObject().AddComponent<InstructionPlace>();
    place.canvas = canvas.GetComponent<engine::Canvas>();
    place.pulse = LevelManager::kInstructionPulse;
    panel.instruction = instruction;
    level.instructionText = instruction;
    level.textRect = RectOf(instruction.gameObject());
    // The panel's own hand points at nothing, so it is never shown: the level's hands point at what to tap.
    Placement hand = Placement::At(kCentre, {0, -700}, {100, 200});
    hand.pivot = {0.5f, 1.0f};
    GameObject& handObject = AddElement(root, "Hand", hand).gameObject();
    panel.hand = AddFingerPictures(handObject);
    handObject.SetActive(false);
    return panel;
}

// A pointing hand whose tip follows the target.
GameObject& AddHand(GameObject& canvas, int index, const HandTarget& target) {
    Placement placement = Placement::At(kCentre, {0, 0}, {100, 200});
    placement.pivot = {0.5f, 1.0f};
    GameObject& hand = AddElement(canvas, "Hand" + std::to_string(index), placement).gameObject();
    hand.transform().SetLocalEulerAngles({0, 0, target.tilt});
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
    // Above the end panel's boxes, which it shows with.
    AddPicture(splash, "Backdrop", kRoundedSprite, kPanel, Placement::At(kCentre, {0, 570}, {880, 180}));
    AddLabel(splash, "BossText", "BOSS LEVEL", 100, Placement::At(kCentre, {0, 570}, {860, 160}), kGold);
    splash.SetActive(false);
    return splash;
}

// Over everything, at the bottom of the screen and above a tall phone's home bar: hidden until progress cannot be
// saved or read.
void BuildSaveNotice(GameObject& canvas) {
    GameObject& notice = AddElement(canvas, "SaveNotice", Placement::Stretch()).gameObject();
    notice.AddComponent<SafeArea>().canvas = canvas.GetComponent<engine::Canvas>();
    GameObject& message = AddPicture(notice, "SaveNoticeBackdrop", kRoundedSprite, kPanel,
                                     Placement::At(kBottomMiddle, {0, 110}, {940, 110}))
                              .gameObject();
    engine::Text& line = AddLabel(message, "SaveNoticeText", SaveNotice::kText, 48, Placement::Stretch(), kWhite);
    message.SetActive(false);
    SaveNotice& teller = notice.AddComponent<SaveNotice>();
    teller.message = message;
    teller.text = line;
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
    Ref<SettingsPanel> settings;
    panels.mainPanel = BuildMainPanel(canvasObject, settings);
    panels.gamePanel = BuildGamePanel(canvasObject, level);
    BuildBuildControls(canvasObject, build);
    // The opened build panel keeps below the top bar: every element of the game panel, and the skip button that hangs
    // below the countdown's box.
    for (engine::Transform* element : panels.gamePanel->transform().children())
        build.keepClear.emplace_back(element->gameObject().GetComponent<engine::RectTransform>());
    if (level.skipButton) build.keepClear.emplace_back(RectOf(*level.skipButton));
    // The hands come after the build panel, whose button one of them points at, and before the panels that a
    // decided level shows.
    const BuildPanel* buildPanel = build.gameObject().GetComponent<BuildPanel>();
    level.hand.clear();
    for (const HandTarget& target : hands) {
        GameObject& hand = AddHand(canvasObject, static_cast<int>(level.hand.size()), target);
        if (target.redButton && buildPanel && buildPanel->RedUI)
            hand.GetComponent<TutorialHand>()->element = RectOf(*buildPanel->RedUI);
        level.hand.emplace_back(hand);
    }
    panels.endPanel = BuildEndPanel(canvasObject, level);
    panels.tutorialPanel = BuildTutorialPanel(canvasObject, level);
    if (auto* place = panels.tutorialPanel->instruction->GetComponent<InstructionPlace>())
        place->keepBelow = build.keepClear;
    if (PauseMenu* pause = panels.gamePanel->GetComponent<PauseMenu>(); pause && settings)
        BuildPausePanel(canvasObject, *pause, *settings);
    level.bossSplash = BuildBossSplash(canvasObject);
    BuildBossHand(canvasObject);
    BuildSaveNotice(canvasObject);
    return panels;
}

}  // namespace content
