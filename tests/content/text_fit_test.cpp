/*
 * Walks whole levels on the device screens and fails where a visible text leaves the safe area.
 * TextFit builds a ContentWorld for one device, level and outcome; Run brings up the panels in the
 * order of play, each act building on the one before, and Watch then steps frame by frame,
 * collects the texts under the canvas, keeps those Seen accepts and compares their drawn
 * rectangles with SafeArea. Looking at every watched frame matters because a pulsing text may
 * leave the area for a moment between two resting states.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/safe_area.hpp"
#include "content_world.hpp"
#include "device_screens.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/build_turret.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"

namespace content {
namespace {

using engine::GameObject;

// The screen less a tall phone's notch and home bar, pixels.
engine::Rect SafeArea(glm::ivec2 screen) {
    const glm::vec2 size(screen);
    // x is the share lost at the top, y the one at the bottom. With 0.05 and 0.03 on a screen 2000
    // high, the area starts at 60, is 1840 tall and ends at 1900; the width is left whole.
    const glm::vec2 shares = UnsafeShares(screen);
    return {{0, shares.y * size.y}, {size.x, size.y * (1 - shares.x - shares.y)}};
}

// Whether the text can be seen: shown, with something to say, and not faded out to nothing.
bool Seen(const engine::Text& text) {
    if (!text.gameObject().activeInHierarchy() || text.text.empty() || text.color.a <= 0) return false;
    // The walk starts at the text itself and goes up to the root: one enabled group at zero alpha
    // anywhere on the way hides the text, while a half-faded one still counts as seen.
    for (const engine::Transform* t = &text.transform(); t; t = t->parent())
        for (const engine::CanvasGroup* group : t->gameObject().GetComponents<engine::CanvasGroup>())
            if (group->enabled && group->alpha <= 0) return false;
    return true;
}

// Walks a level through every moment that shows texts, on one screen, and checks every text seen on the interface
// canvas at every frame: its glyphs and outline, where its element's scale puts them, lie inside the safe area.
class TextFit {
public:
    TextFit(const DeviceScreen& screen, int level, bool won)
        : screen_(screen), won_(won), safe_(SafeArea(screen.size)) {
        ContentOptions options;
        options.level = level;
        w_ = std::make_unique<ContentWorld>(options);
        w_->world.SetScreenSize(screen.size);
        what_ = screen.name + ", level " + std::to_string(level) + (won ? ", won" : ", lost");
    }

    void Run() {
        ContentWorld& w = *w_;
        Watch("the menu, its start button pulsing", 2.1f);
        ASSERT_TRUE(w.Press("StartButton"));
        // A wide amount to fit, and enough to pay for the red turret pressed further on.
        GameManager::instance->money = 99999;
        Watch("the game panel with money and the countdown", 0.6f);
        const engine::Camera& camera = *engine::Camera::main();
        const glm::vec3 spot =
            w.loaded.FindLayout(LevelManager::LayoutNumber(GameManager::instance->level))->buildSpots.front();
        w.backend.Tap(glm::vec2(camera.WorldToScreenPoint(spot)));
        Watch("the build panel, and on level 1 the first instruction pulsing", 2.1f);
        ASSERT_TRUE(w.Press("RedButton"));
        w.backend.Step();
        w.backend.Tap(
            glm::vec2(camera.WorldToScreenPoint(BuildTurret::instance->rayTarget[0]->transform().position())));
        Watch("the raze button with its refund", 0.3f);
        // Called directly instead of waiting for play to bring the instruction up.
        LevelManager::instance->Tutorial2();
        Watch("the boss instruction pulsing", 2.1f);
        for (GameObject* notice : w.Named("SaveNoticeBackdrop")) notice->SetActive(true);
        Watch("the save notice", 0.1f);
        won_ ? LevelManager::instance->Success() : LevelManager::instance->Fail();
        // The end panel's title drops in from above the screen; from where it lands on, it stays.
        w.backend.RunFor(0.6f);
        LevelManager::instance->bossSplash->SetActive(true);
        Watch("the end panel and the boss splash", 0.6f);
    }

private:
    void Watch(const char* moment, float seconds) {
        ContentWorld& w = *w_;
        GameObject* canvas = w.world.FindByName("Canvas");
        ASSERT_NE(canvas, nullptr);
        for (float t = 0; t < seconds; t += w.backend.frameTime()) {
            w.backend.Step();
            for (const engine::Text* text : TextsUnder(*canvas)) {
                if (!Seen(*text)) continue;
                const engine::Rect drawn = engine::TextScreenRect(*text);
                const std::string where = what_ + ", " + moment + ": \"" + text->text + "\" (" +
                                          text->gameObject().name + ") from " + std::to_string(drawn.min.x) + ", " +
                                          std::to_string(drawn.min.y) + " to " + std::to_string(drawn.max().x) + ", " +
                                          std::to_string(drawn.max().y);
                // The key leaves the position out: a text that stays outside for 30 frames is
                // reported once, whereas another moment or another wording of it is reported anew.
                const std::string fault = std::string(moment) + text->gameObject().name + text->text;
                // The insertion runs only for a text found outside, and its second member is true
                // only the first time that key goes in.
                if (!(safe_.Contains(drawn.min) && safe_.Contains(drawn.max())) && reported_.insert(fault).second)
                    ADD_FAILURE() << where << " leaves the safe area, " << safe_.min.y << " to " << safe_.max().y;
            }
        }
    }

    // Gathered afresh each frame, hidden texts included, since panels come and go; Seen does the
    // filtering.
    static std::vector<const engine::Text*> TextsUnder(GameObject& root) {
        std::vector<const engine::Text*> found;
        // Held in a std::function because the lambda has to call itself by name.
        std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
            if (const engine::Text* text = t.gameObject().GetComponent<engine::Text>()) found.push_back(text);
            for (engine::Transform* child : t.children()) walk(*child);
        };
        walk(root.transform());
        return found;
    }

    DeviceScreen screen_;
    bool won_;
    engine::Rect safe_;
    std::unique_ptr<ContentWorld> w_;
    std::string what_;
    std::set<std::string> reported_;  // each fault once, not once a frame
};

TEST(TextFit, EveryTextOfEveryPanelAndLevelStaysInsideTheSafeAreaAtEveryMomentOfItsTweens) {
    // Five levels with two outcomes make ten walks per device, each in a world of its own.
    for (const DeviceScreen& screen : DeviceScreens())
        for (int level = 1; level <= 5; ++level)
            for (bool won : {true, false}) TextFit(screen, level, won).Run();
}

}  // namespace
}  // namespace content
