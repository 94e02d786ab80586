/*
 * Runs the real game scene on the headless backend with an AppOverlay on top, and checks the quit
 * question and the frame figures. Input goes into the backend, a step lets the world act on it,
 * and AfterFrame then brings the overlay up to date. Tests compare the overlay's own answers,
 * asking and quitChosen, with what can be found by name in the scene. Begin rebuilds all of it, so
 * a test can start afresh halfway.
 */
#include "app/play/app_overlay.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "content/content.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {
namespace {

using engine::GameObject;
using engine::Key;

// The real game's scene, stepped headless, with the overlay over it as the play loop keeps it.
class Overlay : public testing::Test {
protected:
    void SetUp() override { Begin(false); }

    // A fresh world at the main panel of level 1, with an overlay.
    void Begin(bool showFrameStats) {
        // Taken down in the reverse of the order they are built in, since the overlay and the
        // backend were both handed the world and must not outlive it.
        overlay.reset();
        backend.reset();
        world.reset();
        world = std::make_unique<engine::World>();
        backend = std::make_unique<engine::HeadlessBackend>(*world);
        content::RegisterContent(*world, {});
        world->LoadSceneNow(0);
        overlay = std::make_unique<AppOverlay>(*world, showFrameStats);
        Frames(2);
    }

    // AfterFrame has to follow the step: after a scene reload, one such round is what gives the
    // overlay its new canvas.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            backend->Step();
            overlay->AfterFrame();
        }
    }
    // Within the fixture the plain name Key means this method, hence the full name for the
    // parameter's type. Before `::` functions are ignored in the lookup, so a test can still write
    // Key(Key::Escape).
    void Key(engine::Key key) {
        backend->PressKey(key);
        Frames(1);
    }
    // A tap on the middle of a named element; the release lands a frame later.
    void TapOn(const char* name) {
        GameObject* object = world->FindByName(name);
        // A failed assertion returns from this helper but not from the test that called it.
        ASSERT_NE(object, nullptr) << name;
        backend->Tap(object->GetComponent<engine::RectTransform>()->screenCentre());
        Frames(2);
    }
    bool PromptShown() const {
        // The prompt counts as hidden both when there is no such object and when it or a parent is
        // inactive.
        GameObject* prompt = world->FindByName("QuitPrompt");
        return prompt && prompt->activeInHierarchy();
    }
    bool LevelStarted() const { return LevelManager::instance->timePanel->activeSelf(); }

    // Declared first, so it is set up before the world exists and is destroyed after it.
    HeadlessStores stores;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<AppOverlay> overlay;
};

TEST_F(Overlay, EscAsksAndThePromptShows) {
    EXPECT_FALSE(PromptShown());
    Key(Key::Escape);
    EXPECT_TRUE(overlay->asking());
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(overlay->quitChosen());
    EXPECT_EQ(world->FindByName("Title")->GetComponent<engine::Text>()->text, "QUIT HUEWARD?");
}

TEST_F(Overlay, AnswersToTheQuestion) {
    enum class Act { Esc, Enter, Yes, No, Close };
    // `asking` stays true once quitting is chosen, so the two flags are not opposites. A second
    // Esc or close request means yes, while Enter means no and does nothing when no question is
    // open.
    const struct {
        const char* name;
        std::vector<Act> acts;
        bool asking;
        bool quit;
    } cases[] = {
        {"Esc twice quits", {Act::Esc, Act::Esc}, true, true},
        {"YES quits", {Act::Esc, Act::Yes}, true, true},
        {"Enter plays on", {Act::Esc, Act::Enter}, false, false},
        {"NO plays on", {Act::Esc, Act::No}, false, false},
        {"Enter alone does nothing", {Act::Enter}, false, false},
        {"the close button asks", {Act::Close}, true, false},
        {"the close button twice quits", {Act::Close, Act::Close}, true, true},
        {"asked again after NO", {Act::Esc, Act::No, Act::Esc}, true, false},
    };
    for (const auto& c : cases) {
        Begin(false);
        for (const Act act : c.acts) {
            switch (act) {
                case Act::Esc:
                    Key(Key::Escape);
                    break;
                case Act::Enter:
                    Key(Key::Enter);
                    break;
                case Act::Yes:
                    TapOn("YesButton");
                    break;
                case Act::No:
                    TapOn("NoButton");
                    break;
                case Act::Close:
                    // No frame is stepped here, so the prompt has to be visible as soon as
                    // RequestQuit returns.
                    overlay->RequestQuit();
                    break;
            }
        }
        EXPECT_EQ(overlay->asking(), c.asking) << c.name;
        EXPECT_EQ(overlay->quitChosen(), c.quit) << c.name;
        EXPECT_EQ(PromptShown(), c.asking) << c.name;
    }
}

TEST_F(Overlay, WhileAskingTapsNeverReachTheGame) {
    Key(Key::Escape);
    TapOn("StartButton");
    EXPECT_FALSE(LevelStarted());
    EXPECT_TRUE(overlay->asking());
    Key(Key::Enter);
    // The same tap now starts the level, which shows that the earlier one was aimed well and was
    // held back by the question.
    TapOn("StartButton");
    EXPECT_TRUE(LevelStarted());
}

TEST_F(Overlay, StaysTheTopCanvasAcrossASceneLoadAndKeepsAsking) {
    Key(Key::Escape);
    // The reload replaces the canvas, so this pointer is kept for comparing addresses and is not
    // followed afterwards.
    engine::Canvas* before = overlay->canvas();
    world->ReloadScene();
    Frames(1);
    const std::vector<engine::Canvas*> canvases = world->Get<engine::UiSystem>().canvases();
    ASSERT_FALSE(canvases.empty());
    EXPECT_NE(overlay->canvas(), nullptr);
    // The last canvas in the list is the top one; the overlay must regain that place over the
    // canvases of the reloaded scene.
    EXPECT_EQ(canvases.back(), overlay->canvas());
    EXPECT_NE(overlay->canvas(), before);
    EXPECT_TRUE(PromptShown());
    // This counts as the second Esc, so the open question itself survived the reload, not just its
    // picture.
    Key(Key::Escape);
    EXPECT_TRUE(overlay->quitChosen());
}

TEST_F(Overlay, TheFrameCornerShowsOnlyWhenAskedForAndFollowsTheFigures) {
    EXPECT_FALSE(world->FindByName("FrameStats"));
    Begin(true);
    GameObject* corner = world->FindByName("FrameStats");
    ASSERT_NE(corner, nullptr);
    // The stamps run from 0 to 30/60 s, so the half second is up at the last call: 500 ms over 30
    // frames is 16.7 ms.
    for (int i = 0; i <= 30; ++i) overlay->AddFrame(i / 60.0, 17);
    EXPECT_EQ(corner->GetComponent<engine::Text>()->text, "16.7 ms  17 draw calls");
    world->ReloadScene();
    Frames(1);
    // The reload made a new corner object, so it is looked up again. It shows the old figures
    // although no frame was added since.
    corner = world->FindByName("FrameStats");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetComponent<engine::Text>()->text, "16.7 ms  17 draw calls");
}

}  // namespace
}  // namespace app
