/*
 * Checks how the end panel brings in its success and fail variants and what its continue button
 * does. The appearance tests run once for each variant, with the call that shows it and the
 * container to inspect supplied as parameters. The restart test follows the whole way from a won
 * level to a freshly loaded scene.
 */
#include "game/ui/end_panel.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "tests/game/ui/ui_fixture.hpp"

using namespace engine;

namespace {

struct AppearCase {
    const char* name;
    std::function<void(EndPanel&)> show;
    std::function<EndPanelContainer(EndPanel&)> variant;
};

class AppearTest : public UiTest, public testing::WithParamInterface<AppearCase> {
protected:
    // Returns a copy of the container, but its members still refer to the objects in the scene, so
    // references taken through it outlast the copy.
    EndPanelContainer Shown() { return GetParam().variant(*Ui().endPanel); }
};

TEST_P(AppearTest, TheTitleDropsAThousandUnitsIntoPlace) {
    Load();
    InFrame([this] { GetParam().show(*Ui().endPanel); });
    RectTransform& title = *Shown().title;
    EXPECT_EQ(title.anchoredPosition(), kTitlePlace + glm::vec2(0, 1000));
    EXPECT_TRUE(Shown().self->gameObject().activeSelf());
    backend.RunFor(0.25f);
    // The title starts at y = 1300 and rests at 300. Only the bounds are checked midway, so the
    // test does not depend on the easing curve.
    EXPECT_GT(title.anchoredPosition().y, kTitlePlace.y);
    EXPECT_LT(title.anchoredPosition().y, kTitlePlace.y + 1000);
    Past(0.25f);
    EXPECT_EQ(title.anchoredPosition(), kTitlePlace);
}

TEST_P(AppearTest, TheContinueButtonOvershootsThenSettlesAtFullSize) {
    Load();
    InFrame([this] { GetParam().show(*Ui().endPanel); });
    Transform& button = Shown().continueButton->transform();
    EXPECT_EQ(button.localScale(), glm::vec3(0));
    float largest = 0;
    // The overshoot is gone by the end, so the largest scale has to be collected frame by frame.
    for (int frame = 0; frame < 40; ++frame) {
        backend.Step();
        largest = std::max(largest, button.localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(button.localScale(), glm::vec3(1));
}

INSTANTIATE_TEST_SUITE_P(
    Variants, AppearTest,
    testing::Values(AppearCase{"Success", [](EndPanel& p) { p.Success(); }, [](EndPanel& p) { return p.success; }},
                    AppearCase{"Fail", [](EndPanel& p) { p.Fail(); }, [](EndPanel& p) { return p.fail; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TheContinueButtonReloadsTheSceneWithHalfTheBankedMoney) {
    Load();
    Level().Success();
    Ui().endPanel->OnPressRestart();
    // The fixture banks 300, and half of that is 150.
    EXPECT_EQ(GameManager::instance->money, 150);
    backend.Step();
    backend.Step();
    EXPECT_FALSE(Level().isOver);
    EXPECT_TRUE(Ui().mainPanel->gameObject().activeSelf());
    EXPECT_FALSE(Ui().endPanel->gameObject().activeSelf());
}

}  // namespace
