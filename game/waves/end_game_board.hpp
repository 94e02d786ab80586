// The end-of-level board: links to its pits, jellies and positions, and how many slots are empty for the level.
#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

class EndGameBoard : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> pits;
    std::vector<engine::Ref<engine::GameObject>> jellys;
    std::vector<engine::Ref<engine::GameObject>> positions;
    engine::Ref<engine::GameObject> Center;
    engine::Ref<engine::GameObject> endPart;
    engine::Ref<engine::GameObject> Left;
    engine::Ref<engine::GameObject> Right;
    int emptySlot = 0;
    int totalJelly = 0;
    int maxJelly = 0;

    void Start() override;
};
