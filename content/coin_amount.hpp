// A coin and an amount of money beside it, a gap apart whatever the amount's length: the amount is measured with
// the interface font whenever it changes, shrunk when it would run past its room, and the pair is laid out from the
// room's left edge or about its middle.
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
    float fontSize = 72;   ///< canvas units, while the amount fits
    float gap = 18;        ///< canvas units between the coin and the amount
    bool centred = false;  ///< about the room's middle; else from its left edge

    void Start() override;
    void LateUpdate() override;

private:
    void Lay();

    std::string laid_;
    bool once_ = false;
};

// The pair in a room under parent (the room's size is the placement's): the coin of coinSize, and the amount, a
// label named labelName, in colour.
CoinAmount& AddCoinAmount(engine::GameObject& parent, const std::string& labelName, const Placement& room,
                          float coinSize, float fontSize, glm::vec4 colour, bool centred);

}  // namespace content
