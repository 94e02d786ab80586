#include "game/ui/main_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/layouts/stage.hpp"
#include "content_world.hpp"
#include "device_screens.hpp"
#include "game/ui/ui_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

using engine::GameObject;

// What the player must see before the start: the gate the wave comes out of (its posts and lintel) and the queen,
// foot to crown.
std::vector<std::pair<std::string, glm::vec3>> MustBeSeen(ContentWorld& w) {
    std::vector<std::pair<std::string, glm::vec3>> points;
    for (GameObject* gate : w.Named("Gate"))
        for (const engine::Transform* part : gate->transform().children())
            points.emplace_back("the gate's " + part->gameObject().name, part->position());
    points.emplace_back("the queen's foot", kQueenPlace + glm::vec3(0, 1, 0));
    points.emplace_back("the queen's crown", kQueenPlace + glm::vec3(0, 7, 0));
    return points;
}

// Over two seconds of START's pulse, no picture of the main panel lies over the gate or the queen.
void ExpectGateAndQueenInSight(ContentWorld& w, glm::ivec2 screen) {
    const engine::Camera& camera = *engine::Camera::main();
    const auto points = MustBeSeen(w);
    ASSERT_GE(points.size(), 4u);
    const GameObject& panel = UIManager::instance->mainPanel->gameObject();
    for (float t = 0; t < 2.1f; t += 0.1f) {
        w.backend.RunFor(0.1f);
        for (const auto& object : w.world.objects()) {
            const engine::Image* picture = object->GetComponent<engine::Image>();
            if (!picture || !object->activeInHierarchy() || !object->transform().IsChildOf(panel.transform())) continue;
            const engine::Rect rect = object->GetComponent<engine::RectTransform>()->screenRect();
            if (rect.size.x >= static_cast<float>(screen.x)) continue;  // the panel's full-screen parts
            for (const auto& [what, where] : points)
                EXPECT_FALSE(rect.Contains(glm::vec2(camera.WorldToScreenPoint(where))))
                    << object->name << " covers " << what << " at " << t << " s";
        }
    }
}

// On the 3 : 4 screens of a tablet and a landscape window, for every layout, the gate and the queen stay in sight.
TEST(MainPanel, LeavesTheGateAndTheQueenVisibleOnThreeByFourScreens) {
    const auto threeByFour = [](const DeviceScreen& screen) {
        return static_cast<float>(screen.size.y) <= 1.4f * static_cast<float>(screen.size.x);
    };
    OnEveryScreenAndLayout(
        [](const DeviceScreen& screen, int, ContentWorld& w) { ExpectGateAndQueenInSight(w, screen.size); },
        threeByFour);
}

// The panel follows the window as it changes shape, through shapes between a phone's and a tablet's, where the camera
// narrows its view only partway; back on a phone's shape the title and START stand at the top and the bottom again.
// Layout 1's gate stands in the middle of the field, where a short screen's panel would stand without it.
TEST(MainPanel, FollowsTheScreenAsItChangesShape) {
    ContentWorld w;
    w.backend.Step();
    const auto placeOf = [&w](const char* name) {
        return w.Named(name).at(0)->GetComponent<engine::RectTransform>()->screenRect();
    };
    const engine::Rect titleOnPhone = placeOf("TitleCard");
    const engine::Rect startOnPhone = placeOf("StartButton");
    for (const glm::ivec2 screen : {glm::ivec2(1640, 2360), glm::ivec2(1536, 2048), glm::ivec2(1242, 1900)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        w.world.SetScreenSize(screen);
        ExpectGateAndQueenInSight(w, screen);
    }
    w.world.SetScreenSize({1080, 1920});
    w.backend.RunFor(0.1f);
    EXPECT_EQ(placeOf("TitleCard").centre(), titleOnPhone.centre());
    EXPECT_EQ(placeOf("StartButton").centre(), startOnPhone.centre());
}

}  // namespace
}  // namespace content
