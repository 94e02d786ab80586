#include "content/end_board.hpp"

#include <string>

#include "content/colours.hpp"
#include "content/parts.hpp"
#include "game/waves/end_game_board.hpp"
#include "game/waves/jelly_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/jelly_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"

namespace content {
namespace {

using engine::GameObject;

// In the camera's space: ahead of it, a little above the middle of the screen, between the end panel's title and
// its button, and tipped toward the camera so that the jellies are seen from above; 45 canvas units under the middle,
// where the jellies' tops keep clear of the won level's band, on every shape.
constexpr glm::vec3 kBoardPlace{0.0f, 0.1f, 20.0f};
constexpr float kBoardOverMiddle = -45;
constexpr float kBoardTilt = -35.0f;
constexpr int kSlots = 6;
constexpr float kSlotSpacing = 1.45f;
constexpr float kBoardTop = 0.25f;
// Each jelly creeps forward this slowly, turning so that it circles its pit at this radius, and swings its damping
// over its own time, so that no two wobble alike.
constexpr float kJellySpeed = 0.04f;
constexpr float kJellyCircle = 0.15f;
constexpr float kFirstSwing = 1.0f;
constexpr float kSwingStep = 0.2f;

GameObject& AddEmpty(GameObject& parent, std::string name, glm::vec3 localPosition) {
    GameObject& object = parent.world().CreateObject(std::move(name), &parent.transform());
    object.transform().SetLocalPosition(localPosition);
    return object;
}

GameObject& AddJelly(GameObject& position, int slot) {
    // Started off the pit's centre by the circle's radius, so that the circle is centred on the pit.
    GameObject& jelly = AddEmpty(position, "Jelly", {-kJellyCircle, 0, 0});
    AddMesh(jelly, Meshes::Get().jelly, Palette::Get().colour[static_cast<std::size_t>(slot) % kWaveColours]);
    jelly.AddComponent<engine::JellyBody>();
    auto& controller = jelly.AddComponent<JellyController>();
    controller.speed = kJellySpeed;
    controller.duration = kFirstSwing + kSwingStep * static_cast<float>(slot);
    jelly.AddComponent<JellyTurn>().radiansPerSecond = kJellySpeed / kJellyCircle;
    return jelly;
}

}  // namespace

void JellyTurn::Update() {
    const float turn = radiansPerSecond * engine::Time::deltaTime();
    transform().SetLocalRotation(transform().localRotation() * glm::angleAxis(turn, glm::vec3(0, 1, 0)));
}

void BoardPlace::LateUpdate() {
    const engine::Transform* parent = transform().parent();
    const engine::Camera* camera = parent ? parent->gameObject().GetComponent<engine::Camera>() : nullptr;
    if (!canvas) {
        const GameObject* found = gameObject().world().FindByName("Canvas");
        canvas = found ? found->GetComponent<engine::Canvas>() : nullptr;
    }
    if (!camera || !canvas || canvas->size().y <= 0) return;
    const glm::vec2 pixels(camera->pixelSize());
    const glm::vec2 at{pixels.x * 0.5f, pixels.y * (0.5f + overMiddle / canvas->size().y)};
    const glm::vec3 ahead = glm::inverse(camera->transform().rotation()) * camera->ScreenPointToRay(at).direction;
    if (ahead.z > 0) transform().SetLocalPosition(ahead * (depth / ahead.z));
}

void BuildEndBoard(GameObject& camera) {
    const Meshes& meshes = Meshes::Get();
    const Palette& palette = Palette::Get();
    GameObject& root = AddEmpty(camera, "EndGameBoard", kBoardPlace);
    root.transform().SetLocalRotation(engine::Euler(kBoardTilt, 0, 0));
    auto& board = root.AddComponent<EndGameBoard>();
    auto& place = root.AddComponent<BoardPlace>();
    place.overMiddle = kBoardOverMiddle;
    place.depth = kBoardPlace.z;

    AddMesh(root, meshes.boardBase, palette.board);
    GameObject& rail = AddEmpty(root, "EndPart", {0, kBoardTop, -1.2f});
    AddMesh(rail, meshes.boardRail, palette.crown);
    board.endPart = rail;
    board.Center = AddEmpty(root, "Center", {0, kBoardTop, 0});
    const float edge = kSlotSpacing * (kSlots - 1) * 0.5f + 1.0f;
    board.Left = AddEmpty(root, "Left", {-edge, kBoardTop, 0});
    board.Right = AddEmpty(root, "Right", {edge, kBoardTop, 0});

    for (int slot = 0; slot < kSlots; ++slot) {
        const float x = kSlotSpacing * (static_cast<float>(slot) - (kSlots - 1) * 0.5f);
        GameObject& position = AddEmpty(root, "Position", {x, kBoardTop, 0});
        GameObject& pit = AddEmpty(position, "Pit", {0, 0, 0});
        AddMesh(pit, meshes.boardPit, palette.pit);
        board.positions.emplace_back(position);
        board.pits.emplace_back(pit);
        board.jellys.emplace_back(AddJelly(position, slot));
    }
    board.totalJelly = kSlots;
    root.SetActive(false);
}

}  // namespace content
