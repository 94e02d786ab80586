#include "content/build_controls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/layouts/layout.hpp"
#include "content_world.hpp"
#include "device_screens.hpp"
#include "game/flow/game_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/turrets/build_panel.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/ui/game_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

using engine::GameObject;

TEST(BuildControls, TheBuildManagerHasASlotForEveryBuildSpotAndItsPanelsFourChildren) {
    ContentWorld w;
    w.backend.Step();
    const GameObject* manager = w.world.FindByName("BuildManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->transform().position(), glm::vec3(0));
    const BuildTurret* build = manager->GetComponent<BuildTurret>();
    ASSERT_NE(build, nullptr);
    EXPECT_NE(manager->GetComponent<BuildPanel>(), nullptr);
    // One manager serves all the layouts, so it needs as many slots as the layout with the most
    // build spots.
    for (const Layout& layout : w.loaded.layouts) EXPECT_GE(build->turrets.size(), layout.buildSpots.size());
    // The three lists run in parallel, one entry per slot, so they must have the same length.
    EXPECT_EQ(build->area.size(), build->turrets.size());
    EXPECT_EQ(build->rayTarget.size(), build->turrets.size());
    ASSERT_TRUE(build->buildPaneL);
    EXPECT_EQ(build->buildPaneL->transform().childCount(), 4);
    for (const auto& turret : {build->redTurret, build->purpleTurret, build->greenTurret, build->rayObject})
        EXPECT_TRUE(turret);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.max());
}

engine::Rect RectOf(const GameObject& object) { return object.GetComponent<engine::RectTransform>()->screenRect(); }

// Opened by a tap at any build spot of any layout, on every device screen, the panel and its fanned-out buttons lie
// whole inside the screen's safe area and clear of every element of the top bar, the skip button that hangs below the
// countdown's box included, while the countdown runs.
TEST(BuildControls, TheOpenedPanelLiesInsideTheSafeAreaAndClearOfTheTopBarAtEverySpotOnEveryDevice) {
    OnEveryScreenAndLayout([](const DeviceScreen& screen, int layout, ContentWorld& w) {
        ASSERT_TRUE(w.Press("StartButton"));
        w.backend.RunFor(0.6f);
        const engine::Camera* camera = engine::Camera::main();
        BuildTurret& build = *BuildTurret::instance;
        ASSERT_EQ(camera->pixelSize(), screen.size);
        const GameObject& gamePanel = UIManager::instance->gamePanel->gameObject();
        const engine::Rect safe = RectOf(gamePanel);
        const engine::Transform& panel = build.buildPaneL->transform();
        const GameObject& skip = *w.Named("SkipButton").at(0);
        ASSERT_TRUE(skip.activeInHierarchy()) << "SKIP shows while the countdown runs";
        const Layout& spots = *w.loaded.FindLayout(layout);
        for (std::size_t s = 0; s < spots.buildSpots.size(); ++s) {
            const glm::vec2 at(camera->WorldToScreenPoint(spots.buildSpots[s]));
            w.backend.Tap(at);
            w.backend.RunFor(0.3f);
            ASSERT_TRUE(build.buildPaneL->activeSelf()) << "spot " << s << " at " << at.x << ", " << at.y;
            for (int child = 0; child < panel.childCount(); ++child) {
                const GameObject& button = panel.GetChild(child).gameObject();
                if (!button.activeSelf()) continue;
                const engine::Rect rect = RectOf(button);
                EXPECT_TRUE(Inside(rect, safe))
                    << "spot " << s << ": " << button.name << " at " << rect.min.x << ", " << rect.min.y;
                for (const engine::Transform* bar : gamePanel.transform().children())
                    EXPECT_FALSE(Overlap(rect, RectOf(bar->gameObject())))
                        << "spot " << s << ": " << button.name << " over " << bar->gameObject().name;
                EXPECT_FALSE(Overlap(rect, RectOf(skip))) << "spot " << s << ": " << button.name << " over SKIP";
            }
            build.CloseUI();
        }
    });
}

// With a turret's selection target standing over every other spot, a tap on the middle of a free spot reaches that
// spot: no selection box reaches beyond its turret's footprint over the ground a spot takes.
TEST(BuildControls, EveryFreeSpotCanBeTappedWithTurretsOnAllTheOthers) {
    OnEveryScreenAndLayout([](const DeviceScreen&, int number, ContentWorld& w) {
        const engine::Camera& camera = *engine::Camera::main();
        const engine::TemplateRef selection = w.world.resources().Load(kSelectionTemplate);
        const Layout& layout = *w.loaded.FindLayout(number);
        std::vector<GameObject*> targets;
        for (const glm::vec3& spot : layout.buildSpots)
            targets.push_back(engine::Instantiate(selection, spot + glm::vec3(0, 4, 0), glm::quat(1, 0, 0, 0)));
        for (std::size_t free = 0; free < layout.buildSpots.size(); ++free) {
            targets[free]->SetActive(false);
            engine::RaycastHit hit;
            const glm::vec2 at(camera.WorldToScreenPoint(layout.buildSpots[free]));
            ASSERT_TRUE(engine::Physics::Raycast(camera.ScreenPointToRay(at), hit));
            const GameObject& struck = hit.collider->gameObject();
            EXPECT_EQ(struck.name, "BuildSpot " + std::to_string(free))
                << "the tap on spot " << free << " meets " << struck.name << " at " << struck.transform().position().x
                << ", " << struck.transform().position().z;
            targets[free]->SetActive(true);
        }
    });
}

// The refused press in the scene: with no money, a press on the dimmed red button of an open panel plays the sound
// "refused" and builds nothing.
TEST(BuildControls, APressTheMoneyCannotPayForPlaysTheRefusedSound) {
    ContentOptions options;
    options.level = 4;
    ContentWorld w(options);
    w.backend.Step();
    std::vector<Sound>& sounds = SoundManager::instance->sounds;
    const auto named = [&] {
        return std::find_if(sounds.begin(), sounds.end(), [](const Sound& s) { return s.name == "refused"; });
    };
    if (named() == sounds.end()) {
        // Until the sound table has its own: a stand-in with a clip and a source, as the manager gives every sound.
        Sound refused = sounds.front();
        refused.name = "refused";
        refused.source = SoundManager::instance->gameObject().AddComponent<engine::AudioSource>();
        refused.source->clip = refused.clip;
        sounds.push_back(refused);
    }
    ASSERT_TRUE(w.Press("StartButton"));
    w.backend.RunFor(0.6f);
    GameManager::instance->money = 0;
    const engine::Camera& camera = *engine::Camera::main();
    w.backend.Tap(glm::vec2(camera.WorldToScreenPoint(w.loaded.FindLayout(4)->buildSpots[5])));
    w.backend.RunFor(0.3f);
    ASSERT_TRUE(BuildTurret::instance->buildPaneL->activeSelf());
    EXPECT_FALSE(named()->source->isPlaying());
    ASSERT_TRUE(w.Press("RedButton")) << "a colour the money cannot pay for can still be pressed";
    EXPECT_TRUE(named()->source->isPlaying());
    EXPECT_EQ(GameManager::instance->money, 0);
    EXPECT_TRUE(w.world.FindAllWithTag("RedTower").empty());
}

}  // namespace
}  // namespace content
