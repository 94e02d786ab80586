#include "content/queen_builder.hpp"

#include <string>

#include "content/colliders.hpp"
#include "content/layouts/stage.hpp"
#include "content/parts.hpp"
#include "game/waves/queen.hpp"
#include "game/waves/queen_blend.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {
namespace {

// Arc angles of the six slots, degrees in the ground plane; 270 is straight toward the camera.
constexpr float kSlotAngles[Queen::kSlots] = {195, 225, 255, 285, 315, 345};
constexpr glm::vec3 kMarkerOffset{0, 0.85f, 0};

}  // namespace

void BuildQueen(engine::World& world) {
    const Meshes& meshes = Meshes::Get();
    const Palette& palette = Palette::Get();

    engine::GameObject& queenObject = world.CreateObject("NewQueen");
    queenObject.transform().SetPosition(kQueenPlace);

    engine::GameObject& volume = world.CreateObject("QueenVolume");
    volume.tag = "Queen";
    volume.transform().SetPosition(kQueenPlace);
    AddBoxCollider(volume, kQueenVolumeCenter, kQueenVolumeSize, true);
    auto& queen = volume.AddComponent<Queen>();
    queen.health = Queen::kSlots;
    queen.defaultMat = palette.pedestal;
    queen.backMat = palette.queen;
    queen.redMat = palette.colour[0];
    queen.purpleMat = palette.colour[1];
    queen.greenMat = palette.colour[2];

    engine::GameObject& body = world.CreateObject("Body", &queenObject.transform());
    AddSkinnedMesh(body, meshes.queenBody, palette.queen).castShadow = true;
    body.AddComponent<QueenBlend>().whichBlend = 1;
    engine::GameObject& crown = world.CreateObject("Crown", &queenObject.transform());
    AddSkinnedMesh(crown, meshes.queenCrown, palette.crown);
    crown.AddComponent<QueenBlend2>();

    // Apart from the model too, so that they keep their size as she grows.
    engine::GameObject& slots = world.CreateObject("QueenSlots");
    slots.transform().SetPosition(kQueenPlace);
    for (int i = 0; i < Queen::kSlots; ++i) {
        const float a = glm::radians(kSlotAngles[i]);
        engine::GameObject& slot = world.CreateObject("Slot " + std::to_string(i), &slots.transform());
        slot.transform().SetLocalPosition(glm::vec3(std::cos(a), 0, std::sin(a)) * kSlotArcRadius +
                                          glm::vec3(0, 0.25f, 0));
        // Each slot shows its own material, which turns to the colour of the minion that fills it.
        const MaterialPtr material = palette.pedestal->Copy("Slot " + std::to_string(i));
        AddMesh(slot, meshes.slotPedestal, material);
        engine::GameObject& marker = world.CreateObject("Marker", &slot.transform());
        marker.transform().SetLocalPosition(kMarkerOffset);
        queen.slots.emplace_back(slot);
        queen.slotsMaterial.push_back(material);
    }
}

}  // namespace content
