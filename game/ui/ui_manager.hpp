// Switches the four panels of a level as it starts, shows its instructions and ends.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

class MainPanel;
class GamePanel;
class EndPanel;
class TutorialPanel;

class UIManager : public engine::Component {
public:
    engine::Ref<MainPanel> mainPanel;
    engine::Ref<GamePanel> gamePanel;
    engine::Ref<EndPanel> endPanel;
    engine::Ref<TutorialPanel> tutorialPanel;

    static engine::Ref<UIManager> instance;

    void Awake() override;
    void Start() override;

    void StartGame();
    void EndGame(bool success);
    // Fades the tutorial panel in while an instruction shows, out when it is closed.
    void ShowTutorial(bool shown);
};
