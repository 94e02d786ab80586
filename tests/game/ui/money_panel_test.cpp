/*
 * Compares two money displays: the main panel, which writes its text once, and a counter that
 * keeps following the game's money. The fixture adds the counter to the ordinary interface scene
 * and loads it, so both start from the same 150.
 */
#include "game/ui/money_panel.hpp"

#include "game/ui/main_panel.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class MoneyPanelTest : public UiTest {
protected:
    MoneyPanelTest() {
        // The base scene builder is copied before it is replaced. Capturing addToScene itself by
        // reference would make the new builder call itself without end.
        const auto panels = addToScene;
        addToScene = [panels](World& w) {
            panels(w);
            GameObject& counter = w.CreateObject("MoneyCounter");
            counter.AddComponent<MoneyPanel>().moneyText = counter.AddComponent<Text>();
        };
        Load();
    }

    std::string Counter() { return world.FindByName("MoneyCounter")->GetComponent<MoneyPanel>()->moneyText->text; }
    const std::string& MainMoney() { return UIManager::instance->mainPanel->moneyText->text; }
};

TEST_F(MoneyPanelTest, TheMainPanelShowsTheLevelAndTheStartingMoneyOnce) {
    EXPECT_EQ(UIManager::instance->mainPanel->levelText->text, "LEVEL 3");
    EXPECT_EQ(MainMoney(), "150");
    GameManager::instance->money = 90;
    backend.Step();
    EXPECT_EQ(MainMoney(), "150");
}

TEST_F(MoneyPanelTest, TheCounterFollowsEveryChangeByTheNextFrame) {
    EXPECT_EQ(Counter(), "150");
    GameManager::instance->money = -20;
    backend.Step();
    EXPECT_EQ(Counter(), "-20");
}

TEST_F(MoneyPanelTest, TheMoneyKeyShowsOnTheCounterButNotOnTheMainPanel) {
    backend.PressKey(Key::Space);
    backend.Step();
    backend.Step();
    // The key adds 500 to the starting 150.
    EXPECT_EQ(GameManager::instance->money, 650);
    EXPECT_EQ(Counter(), "650");
    EXPECT_EQ(MainMoney(), "150");
}

}  // namespace
