/*
 * Builds a row of an optional label, a coin and an amount, and keeps it laid out as the texts
 * change. The Add functions create the elements with placeholder positions and link them to the
 * component; the real positions and text sizes come from the layout pass, which runs at start and
 * again after a text differs from the copy last laid out.
 */
#include "content/coin_amount.hpp"

#include <algorithm>

#include "content/ui_parts.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/font/font.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

// The amount's rectangle stands this much taller than its font, as a label's does.
constexpr float kLineHeight = 1.3f;

}  // namespace

void CoinAmount::Start() { Lay(); }

void CoinAmount::LateUpdate() {
    // The flag forces a first pass even when the text is empty and so equals the empty stored
    // copy. It stays unset while a reference is missing, so the pass is retried each frame.
    // Changing the room, font size or gaps alone triggers nothing.
    if (amount && (!once_ || amount->text != laid_ || (lead && lead->text != laidLead_))) Lay();
}

void CoinAmount::Lay() {
    auto* room = GetComponent<engine::RectTransform>();
    if (!room || !coin || !amount) return;
    once_ = true;
    laid_ = amount->text;
    laidLead_ = lead ? lead->text : std::string();
    const float roomWidth = room->size().x;
    const float coinWidth = coin->size().x;
    const float full = engine::MeasureText(laid_, fontSize).x;
    const float leadFull = lead ? engine::MeasureText(laidLead_, fontSize).x : 0.0f;
    const float leadSpace = lead ? leadGap : 0.0f;
    // Only the texts shrink; coin and gaps keep their size. In a room of 400 with a coin of 60, a
    // gap of 18 and no label, 322 is free, so a text 460 wide is scaled by 0.7. The floor of 1
    // keeps the scale positive in a room too narrow for the coin.
    const float free = std::max(roomWidth - coinWidth - gap - leadSpace, 1.0f);
    const float shrink = full + leadFull > free ? free / (full + leadFull) : 1.0f;
    const float width = full * shrink;
    const float leadWidth = leadFull * shrink;
    const float row = leadWidth + leadSpace + coinWidth + gap + width;
    const float start = centred ? (roomWidth - row) * 0.5f : 0.0f;
    const auto lay = [this, shrink](engine::Text& text, float left, float textWidth) {
        text.fontSize = fontSize * shrink;
        auto* label = text.GetComponent<engine::RectTransform>();
        label->SetAnchors(kLeftMiddle, kLeftMiddle);
        label->SetPivot(kLeftMiddle);
        label->SetSizeDelta({textWidth, text.fontSize * kLineHeight});
        label->SetAnchoredPosition({left, 0});
    };
    if (lead) lay(*lead, start, leadWidth);
    coin->SetAnchors(kLeftMiddle, kLeftMiddle);
    coin->SetAnchoredPosition({start + leadWidth + leadSpace + coinWidth * 0.5f, 0});
    lay(*amount, start + leadWidth + leadSpace + coinWidth + gap, width);
}

CoinAmount& AddCoinAmount(engine::GameObject& parent, const std::string& labelName, const Placement& room,
                          float coinSize, float fontSize, glm::vec4 colour, bool centred) {
    engine::GameObject& object = AddElement(parent, labelName + "Room", room).gameObject();
    auto& pair = object.AddComponent<CoinAmount>();
    pair.coin = AddCoin(object, Placement::At(kLeftMiddle, {coinSize * 0.5f, 0}, glm::vec2(coinSize)))
                    .GetComponent<engine::RectTransform>();
    engine::Text& amount =
        AddLabel(object, labelName, "0", fontSize, Placement::At(kLeftMiddle, {0, 0}, {0, 0}), colour);
    amount.alignment = engine::TextAlign::Left;
    pair.amount = amount;
    pair.fontSize = fontSize;
    pair.centred = centred;
    return pair;
}

CoinAmount& AddLabelledCoinAmount(engine::GameObject& parent, const std::string& leadName, const std::string& lead,
                                  const std::string& labelName, const Placement& room, float coinSize, float fontSize,
                                  glm::vec4 colour) {
    // Starts as a centred pair; linking the label afterwards is what makes the layout reserve its
    // width and gap.
    CoinAmount& pair = AddCoinAmount(parent, labelName, room, coinSize, fontSize, colour, true);
    engine::Text& label =
        AddLabel(pair.gameObject(), leadName, lead, fontSize, Placement::At(kLeftMiddle, {0, 0}, {0, 0}));
    label.alignment = engine::TextAlign::Left;
    pair.lead = label;
    return pair;
}

}  // namespace content
