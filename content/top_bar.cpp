#include "content/top_bar.hpp"

#include <string>

#include "content/colours.hpp"
#include "content/short_screen_place.hpp"
#include "content/ui_parts.hpp"
#include "game/flow/level_manager.hpp"
#include "game/ui/money_goal.hpp"
#include "game/ui/pause_menu.hpp"
#include "game/waves/quota_strip.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using engine::GameObject;


constexpr float kEdge = 20;  ///< canvas units from the screen's side, as the money pill keeps
constexpr float kTop = 30;
constexpr float kButtonSize = 120;
constexpr float kButtonStep = 140;

// Under the buttons: six pips on a plate, in a row; on a short screen, where the far end of the field (and a gate that
// stands there) comes up under the top bar, upright down the screen's side under the pause button, beside the field.
constexpr float kStripTop = kTop + kButtonSize + 16;
constexpr glm::vec2 kStripSize{270, 76};
constexpr glm::vec2 kUprightStripSize{kStripSize.y, kStripSize.x};
constexpr float kUprightStripEdge = kEdge + (kButtonSize - kUprightStripSize.x) * 0.5f;
constexpr float kPipSize = 30;
constexpr float kPipStep = 40;
constexpr float kUnlitShare = 0.45f;  ///< how much of a colour an open slot's pip keeps, against the plate

// Under the money pill: a bar toward the goal and the goal's number.
constexpr float kGoalFoot = 8;  ///< above the card's lower edge
constexpr float kGoalHeight = 40;
constexpr glm::vec2 kGoalBar{196, 14};
constexpr glm::vec4 kGoalTrack{0, 0, 0, 0.45f};
constexpr glm::vec4 kGoalReached{0.3f, 0.85f, 0.4f, 1};
constexpr glm::vec4 kLitFace = kGold;

Placement Corner(glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    Placement p = Placement::At(anchor, at, size);
    p.pivot = anchor;
    return p;
}

engine::Image& AddBar(GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size, glm::vec4 colour) {
    return AddPicture(parent, name, kRoundedSprite, colour, Placement::At(kCentre, at, size));
}

// Two upright bars.
void AddPauseIcon(GameObject& button) {
    for (const float side : {-1.0f, 1.0f}) AddBar(button, "Bar", {side * 14, 0}, {16, 52}, kWhite);
}

// Two triangles pointing right, as a player's fast forward has them.
void AddFastForwardIcon(GameObject& parent, glm::vec4 colour) {
    for (const float side : {-1.0f, 1.0f}) {
        engine::Image& arrow =
            AddPicture(parent, "Arrow", kTriangleSprite, colour, Placement::At(kCentre, {side * 16 + 2, 0}, {40, 32}));
        arrow.transform().SetLocalEulerAngles({0, 0, -90});
    }
}

}  // namespace

PauseMenu& BuildPauseControls(GameObject& gamePanel) {
    auto& menu = gamePanel.AddComponent<PauseMenu>();
    const engine::Ref<PauseMenu> self(menu);
    engine::Button& pause = AddRoundButton(gamePanel, "PauseButton",
                                           Corner(kTopLeft, {kEdge, -kTop}, glm::vec2(kButtonSize)), kPanel, [self] {
                                               if (self) self->OnPressPause();
                                           });
    AddPauseIcon(pause.gameObject());

    engine::Button& fast =
        AddRoundButton(gamePanel, "FastForwardButton",
                       Corner(kTopLeft, {kEdge + kButtonStep, -kTop}, glm::vec2(kButtonSize)), kPanel, [self] {
                           if (self) self->OnPressFastForward();
                       });
    AddFastForwardIcon(fast.gameObject(), kWhite);
    // While x2 is on: a gold face, its arrows dark on it.
    GameObject& lit =
        AddPicture(fast.gameObject(), "Lit", kCircleSprite, kLitFace, Placement::Stretch()).gameObject();
    AddFastForwardIcon(lit, glm::vec4(glm::vec3(kPanel), 1));
    menu.fastForwardLit = lit;
    return menu;
}

void BuildQuotaStrip(GameObject& gamePanel, GameObject& canvas) {
    const Placement row = Corner(kTopLeft, {kEdge, -kStripTop}, kStripSize);
    GameObject& plate = AddPlate(gamePanel, "QuotaStrip", row).gameObject();
    PlaceForTheScreen(plate, canvas, row, Corner(kTopLeft, {kUprightStripEdge, -kStripTop}, kUprightStripSize));
    auto& strip = plate.AddComponent<QuotaStrip>();
    static constexpr const char* kShapeSprites[] = {kTriangleSprite, kCircleSprite, kSquareSprite};
    for (std::size_t c = 0; c < kWaveColours; ++c) {
        const glm::vec3 rgb = kColours[c].rgb;
        const glm::vec3 plateRgb(kPanel);
        strip.looks[c] = {kShapeSprites[static_cast<int>(kColours[c].shape)], Opaque(rgb),
                          Opaque(glm::mix(plateRgb, rgb, kUnlitShare))};
    }
    const float first = (kStripSize.x - kPipStep * (Queen::kSlots - 1)) * 0.5f;
    for (std::size_t i = 0; i < strip.pips.size(); ++i) {
        const float along = first + kPipStep * static_cast<float>(i);
        const Placement inRow = Placement::At(kLeftMiddle, {along, 0}, glm::vec2(kPipSize));
        strip.pips[i] = AddPicture(plate, "Pip " + std::to_string(i), kCircleSprite, kWhite, inRow);
        PlaceForTheScreen(strip.pips[i]->gameObject(), canvas, inRow,
                          Placement::At(kTopMiddle, {0, -along}, glm::vec2(kPipSize)));
    }
}

void BuildMoneyGoal(GameObject& moneyPill) {
    auto* card = moneyPill.GetComponent<engine::RectTransform>();
    Placement place = Placement::At({0.5f, 0}, {0, kGoalFoot}, {card->size().x, kGoalHeight});
    place.pivot = {0.5f, 0};
    GameObject& goal = AddElement(moneyPill, "MoneyGoal", place).gameObject();
    auto& meter = moneyPill.AddComponent<MoneyGoal>();
    meter.goal = goal;
    meter.card = card;
    meter.cardGrowth = kGoalHeight;
    Placement bar = Placement::At(kLeftMiddle, {18, 0}, kGoalBar);
    bar.pivot = kLeftMiddle;
    GameObject& track = AddPicture(goal, "GoalTrack", kRoundedSprite, kGoalTrack, bar).gameObject();
    engine::Image& fill = AddPicture(track, "GoalFill", kRoundedSprite, kGold, Placement::Stretch());
    fill.fillMethod = engine::FillMethod::Horizontal;
    meter.fill = fill;
    meter.shortColour = kGold;
    meter.reachedColour = kGoalReached;
    Placement label = Placement::At(kRightMiddle, {-14, 0}, {70, kGoalHeight});
    label.pivot = kRightMiddle;
    AddLabel(goal, "GoalText", std::to_string(LevelManager::kWinningMoney), 34, label, kWhite).alignment = engine::TextAlign::Right;
}

}  // namespace content
