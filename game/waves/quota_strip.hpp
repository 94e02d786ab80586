// The queen's quotas in the top bar, readable however large she has grown over her own slot ring: one pip for each
// of her six slots, given in turn to the colours the level's quotas use (red, then purple, then green), each shown
// lit once a minion of its colour has filled a slot.
#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <string>

#include "game/waves/minion_colours.hpp"
#include "game/waves/queen.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Image;
}

class QuotaStrip : public engine::Component {
public:
    // How a colour's pips look: its shape, lit for a filled slot and unlit for one still open.
    struct PipLook {
        std::string sprite;
        glm::vec4 lit{1};
        glm::vec4 unlit{1};
    };

    std::array<engine::Ref<engine::Image>, Queen::kSlots> pips;  ///< left to right
    std::array<PipLook, kWaveColours> looks;                      ///< in the colour table's order

    void Start() override;
    void Update() override;

    // The colour of each pip for a level's quotas; kWaveColours for a pip no quota takes.
    static std::array<std::size_t, Queen::kSlots> PipColours(int level);

private:
    std::array<std::size_t, Queen::kSlots> colours_{};
    std::array<int, kWaveColours> quotas_{};
    std::array<int, kWaveColours> shown_{-1, -1, -1};  // the quotas left that the pips show
    engine::Ref<Queen> queen_;
};
