#include "content/main_scene.hpp"

#include <string>

#include "content/camera_rig.hpp"
#include "content/build_controls.hpp"
#include "content/colours.hpp"
#include "content/end_board.hpp"
#include "content/interface_builder.hpp"
#include "content/layouts/stage.hpp"
#include "content/parts.hpp"
#include "content/queen_builder.hpp"
#include "content/sound_cues.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/spawner.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/particle_effect.hpp"

namespace content {
namespace {

using engine::GameObject;

// Bursts in the three wave colours in front of the camera, set off by a won judgement.
void AddConfetti(GameObject& camera) {
    static constexpr float kSpread[] = {-7.0f, 0.0f, 7.0f};
    for (std::size_t i = 0; i < kWaveColours; ++i) {
        GameObject& burst =
            camera.world().CreateObject("Confetti " + std::string(kColours[i].name), &camera.transform());
        burst.transform().SetLocalPosition({kSpread[i], -4.0f, 24.0f});
        auto& effect = burst.AddComponent<engine::ParticleEffect>();
        effect.burst.count = 60;
        effect.burst.speed = 11;
        effect.burst.lifetime = 2.2f;
        effect.burst.size = 0.45f;
        effect.burst.gravity = 6;
        effect.burst.color = Opaque(kColours[i].rgb);
        burst.SetActive(false);
    }
}

engine::Camera& BuildCamera(engine::World& world) {
    GameObject& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition(kCameraPosition);
    object.transform().SetRotation(engine::Euler(kCameraPitch, 0, 0));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = kCameraFieldOfView;
    // A 3 : 4 tablet shows the field as wide as a phone does; wider screens keep the tablet's view, and taller phones
    // most of the phone's width.
    camera.keepWidthFrom = kCameraKeepWidthFrom;
    camera.keepWidthUpTo = kCameraKeepWidthUpTo;
    camera.keepWidthDownTo = kCameraKeepWidthDownTo;
    camera.keepWidthTopCut = kCameraKeepWidthTopCut;
    camera.farClipPlane = 400;
    AddConfetti(object);
    BuildEndBoard(object);
    return camera;
}

void BuildScenery(engine::World& world) {
    GameObject& light = world.CreateObject("Directional Light");
    light.transform().SetRotation(engine::Euler(55, -35, 0));
    light.AddComponent<engine::Light>();

    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, 0, 20});
    AddMesh(ground, Meshes::Get().ground, Palette::Get().ground);
}

void BuildSpawner(engine::World& world) {
    GameObject& object = world.CreateObject("Spawner");
    auto& spawner = object.AddComponent<Spawner>();
    const engine::ResourceRegistry& templates = world.resources();
    for (std::size_t slot = 0; slot < kColours.size(); ++slot) {
        spawner.enemy1.push_back(templates.Load(kMinionColours[slot].minionTag));
        spawner.enemy2.push_back(templates.Load(kColours[slot].stickManTemplate));
    }
}

// The second hand's tip sits on the red button's lower right, and the hand leans away to the right, so that it covers
// neither the button's price nor the close button under it.
constexpr glm::vec2 kOnRedButton{48, -8};
constexpr float kRedButtonTilt = 55;

// On level 1 the hands point at the layout's first build spot, the red button of the build panel opened there and
// the hint.
HandTargets TutorialTargets(const std::vector<Layout>& layouts) {
    HandTargets targets;
    for (const Layout& layout : layouts) {
        if (layout.number != 1 || layout.buildSpots.empty()) continue;
        const glm::vec3 spot = layout.buildSpots.front();
        targets = {HandTarget{spot, {0, 0}}, HandTarget{spot, kOnRedButton, true, kRedButtonTilt},
                   HandTarget{layout.hint.value_or(spot), {0, 0}}};
    }
    return targets;
}

}  // namespace

void BuildMainScene(engine::World& world, const ContentOptions& options, const std::vector<Layout>& layouts,
                    const std::vector<Sound>& sounds) {
    // Object order is creation order: DataManager reads the stored settings before GameManager and SoundManager
    // take from them.
    world.CreateObject("DataManager").AddComponent<DataManager>();
    auto& game = world.CreateObject("GameManager").AddComponent<GameManager>();
    game.level = options.level;
    game.stickMan = options.stickMan;
    game.jumpToQueen = options.jumpToQueen;
    game.killAll = options.killAll;
    world.CreateObject("SoundManager").AddComponent<SoundManager>().sounds = sounds;

    const engine::Camera& camera = BuildCamera(world);
    BuildScenery(world);

    // LevelManager starts before the spawner, which needs the path of the layout that LevelManager clones; the
    // spawner starts before the main panel, so that level 1 shows the money it sets.
    auto& level = world.CreateObject("LevelManager").AddComponent<LevelManager>();
    BuildSpawner(world);
    BuildQueen(world);
    BuildTurret& build = BuildBuildManager(world, options.razeMode);
    const Panels panels = BuildInterface(world, level, build, TutorialTargets(layouts));
    BuildCameraRig(world, camera.gameObject());

    auto& ui = world.CreateObject("UIManager").AddComponent<UIManager>();
    ui.mainPanel = panels.mainPanel;
    ui.gamePanel = panels.gamePanel;
    ui.endPanel = panels.endPanel;
    ui.tutorialPanel = panels.tutorialPanel;

    world.CreateObject("SoundCues").AddComponent<SoundCues>();
}

}  // namespace content
