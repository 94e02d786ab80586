// A coin and an amount of money beside it, a gap apart whatever the amount's length, and before them a label when
// the row has one ("BANKED"): the texts are measured with the interface font whenever they change, shrunk together
// when they would run past their room, and the row is laid out from the room's left edge or about its middle.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace content {

struct Placement;

class CoinAmount : public engine::Component {
public:
    engine::Ref<engine::RectTransform> coin;
    engine::Ref<engine::Text> amount;
    engine::Ref<engine::Text> lead;  ///< the row's label before the coin, if any
    float fontSize = 72;             ///< canvas units, while the amount fits
    float gap = 18;                  ///< canvas units between the coin and the amount
    float leadGap = 24;              ///< canvas units between the label and the coin
    bool centred = false;            ///< about the room's middle; else from its left edge

    void Start() override;
    void LateUpdate() override;

private:
    void Lay();

    std::string laid_;
    std::string laidLead_;
    bool once_ = false;
};

// The pair in a room under parent (the room's size is the placement's): the coin of coinSize, and the amount, a
// label named labelName, in colour.
CoinAmount& AddCoinAmount(engine::GameObject& parent, const std::string& labelName, const Placement& room,
                          float coinSize, float fontSize, glm::vec4 colour, bool centred);
// A row centred in its room: a white label named leadName that says lead, then the pair.
CoinAmount& AddLabelledCoinAmount(engine::GameObject& parent, const std::string& leadName, const std::string& lead,
                                  const std::string& labelName, const Placement& room, float coinSize, float fontSize,
                                  glm::vec4 colour);

}  // namespace content
