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

constexpr glm::vec2 kLeftMiddle{0, 0.5f};
// The amount's rectangle stands this much taller than its font, as a label's does.
constexpr float kLineHeight = 1.3f;

}  // namespace

void CoinAmount::Start() { Lay(); }

void CoinAmount::LateUpdate() {
    if (amount && (!once_ || amount->text != laid_)) Lay();
}

void CoinAmount::Lay() {
    auto* room = GetComponent<engine::RectTransform>();
    if (!room || !coin || !amount) return;
    once_ = true;
    laid_ = amount->text;
    const float roomWidth = room->size().x;
    const float coinWidth = coin->size().x;
    const float full = engine::MeasureText(laid_, fontSize).x;
    const float free = std::max(roomWidth - coinWidth - gap, 1.0f);
    amount->fontSize = full > free ? fontSize * free / full : fontSize;
    const float width = std::min(full, free);
    const float start = centred ? (roomWidth - coinWidth - gap - width) * 0.5f : 0.0f;
    coin->SetAnchors(kLeftMiddle, kLeftMiddle);
    coin->SetAnchoredPosition({start + coinWidth * 0.5f, 0});
    auto* label = amount->GetComponent<engine::RectTransform>();
    label->SetAnchors(kLeftMiddle, kLeftMiddle);
    label->SetPivot(kLeftMiddle);
    label->SetSizeDelta({width, amount->fontSize * kLineHeight});
    label->SetAnchoredPosition({start + coinWidth + gap, 0});
}

CoinAmount& AddCoinAmount(engine::GameObject& parent, const std::string& labelName, const Placement& room,
                          float coinSize, float fontSize, glm::vec4 colour, bool centred) {
    engine::GameObject& object = AddElement(parent, labelName + "Room", room).gameObject();
    auto& pair = object.AddComponent<CoinAmount>();
    pair.coin = AddCoin(object, Placement::At(kLeftMiddle, {coinSize * 0.5f, 0}, glm::vec2(coinSize)))
                    .GetComponent<engine::RectTransform>();
    engine::Text& amount = AddLabel(object, labelName, "0", fontSize, Placement::At(kLeftMiddle, {0, 0}, {0, 0}), colour);
    amount.alignment = engine::TextAlign::Left;
    pair.amount = amount;
    pair.fontSize = fontSize;
    pair.centred = centred;
    return pair;
}

}  // namespace content
