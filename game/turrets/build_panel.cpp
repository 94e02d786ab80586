/*
 * Takes the three costs from the level's plan at the start, then repaints the labels and buttons
 * on each update by comparing them with the in-level money. BuildTurret reads the same costs when
 * a colour is pressed and calls Refuse if the money falls short. Colours are handled by index,
 * red, purple, green, and that index is shared by the price table and the stored button colours.
 */
#include "game/turrets/build_panel.hpp"

#include <cmath>
#include <string>

#include "game/flow/game_manager.hpp"
#include "game/services/haptic.hpp"
#include "game/waves/level_plan.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/number_format.hpp"
#include "platform/ui/text.hpp"

using namespace engine;

Ref<BuildPanel> BuildPanel::instance;

namespace {

constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeReach = 18;  ///< canvas units either side
constexpr float kShakeSwings = 3;

// The three colours in one table: the button, its label and its cost.
struct PriceRow {
    Ref<GameObject> BuildPanel::*button;
    Ref<Text> BuildPanel::*label;
    int BuildPanel::*cost;
};
// The row order is also the index into faceColors_, so a new colour needs a row here and a larger
// array there.
constexpr PriceRow kPriceRows[] = {
    {&BuildPanel::RedUI, &BuildPanel::redCostText, &BuildPanel::redCost},
    {&BuildPanel::PurpleUI, &BuildPanel::purpleCostText, &BuildPanel::purpleCost},
    {&BuildPanel::GreenUI, &BuildPanel::greenCostText, &BuildPanel::greenCost},
};

Image* FaceOf(const Ref<GameObject>& button) { return button ? button->GetComponent<Image>() : nullptr; }

}  // namespace

void BuildPanel::Awake() {
    if (!instance) instance = this;
}

void BuildPanel::Start() {
    const LevelPlan& plan = PlanFor(GameManager::instance ? GameManager::instance->level : 0);
    redCost = plan.redCost;
    purpleCost = plan.purpleCost;
    greenCost = plan.greenCost;
    // Red is on offer everywhere and left as the scene has it.
    if (plan.offersPurple && PurpleUI) PurpleUI->SetActive(true);
    if (plan.offersGreen && GreenUI) GreenUI->SetActive(true);
    // Reads the colours before the first update can dim them. ShowPrice paints from these copies;
    // dimming the current colour instead would compound, 0.4 and then 0.16 of the original.
    for (std::size_t i = 0; i < faceColors_.size(); ++i)
        if (const Image* face = FaceOf(this->*kPriceRows[i].button)) faceColors_[i] = face->color;
}

void BuildPanel::Update() {
    const int money = GameManager::instance ? GameManager::instance->money : 0;
    for (std::size_t i = 0; i < faceColors_.size(); ++i) ShowPrice(i, money);
}

void BuildPanel::ShowPrice(std::size_t colour, int money) {
    const PriceRow& row = kPriceRows[colour];
    const int cost = this->*row.cost;
    // Money equal to the cost is enough, matching the test in BuildTurret::Build.
    const bool payable = money >= cost;
    if (Text* label = (this->*row.label).get()) {
        std::string price = FormatNumber0(cost) + "G";
        if (label->text != price) label->text = std::move(price);
        label->color = payable ? priceColor : warningColor;
    }
    if (Image* face = FaceOf(this->*row.button)) {
        const glm::vec4 own = faceColors_[colour];
        face->color = payable ? own : glm::vec4(glm::vec3(own) * dimmedShade, own.a);
    }
}

void BuildPanel::Refuse(const Ref<GameObject>& button) {
    Haptic::LightTaptic();
    if (button) {
        Transform& shaken = button->transform();
        // A fan-out still under way lands first, so that the shake swings about the button's place.
        Tweens::Complete(&shaken);
        const glm::vec3 rest = shaken.localPosition();
        // The tween holds a Ref because the button may be gone before the shake ends.
        Ref<GameObject> object = button;
        Tweens::Float(&shaken, 0, 1, kShakeSeconds, [object, rest](float t) {
            if (!object) return;
            // Three sine swings that fade out: at t = 1/12 the sine peaks at 1 and the reach is 18
            // * 11/12 = 16.5 units; at t = 1 the factor is 0, so the button ends at rest.
            const float swing = std::sin(t * kShakeSwings * 6.28318531f) * (1 - t) * kShakeReach;
            object->transform().SetLocalPosition(rest + glm::vec3(swing, 0, 0));
        }).SetEase(Ease::Linear);
    }
    refusedEvent.Invoke();
}
