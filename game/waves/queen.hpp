// The queen at the end of the path: six colour slots and a quota per colour. Each minion of a colour whose quota
// is left fills the next slot; once every quota is used up the level is lost.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"

struct MinionColour;

class Queen : public engine::Component {
public:
    int health = 0;
    std::vector<std::shared_ptr<engine::Material>> slotsMaterial;  ///< one per slot, in slot order
    // Each slot's first child marks where its sphere goes.
    std::vector<engine::Ref<engine::GameObject>> slots;
    int whichSlot = 0;  ///< the next slot to fill
    int redCount = 0;   ///< red minions that still fill a slot
    int purpleCount = 0;
    int greenCount = 0;
    std::shared_ptr<engine::Material> defaultMat;
    std::shared_ptr<engine::Material> backMat;
    std::shared_ptr<engine::Material> redMat;
    std::shared_ptr<engine::Material> purpleMat;
    std::shared_ptr<engine::Material> greenMat;
    bool isFail = false;

    static constexpr int kSlots = 6;
    static constexpr float kColourSeconds = 2;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Touch(const engine::GameObject& other);
    void FillSlot(const MinionColour& colour);
    // The quota and slot material of a colour, by its place in the colour table.
    int& Quota(std::size_t colour);
    const std::shared_ptr<engine::Material>& ColourMaterial(std::size_t colour) const;
};
