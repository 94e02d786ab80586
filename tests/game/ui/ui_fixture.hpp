// The level's interface as the scene lays it out: a canvas with the four panels (each with its group
// alpha), the two end-panel variants, and the UIManager that holds them.
#pragma once

#include "game/ui/end_panel.hpp"
#include "game/ui/game_panel.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/tutorial_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/flow/flow_fixture.hpp"

// The constructor only prepares the level, the store and the scene builder. Nothing exists until a
// test or derived fixture calls Load, so a derived fixture can still extend addToScene before
// that, as the money panel's does.
class UiTest : public FlowTest {
protected:
    // Where a variant's title rests. The appearance tests measure the drop from 1000 units above
    // it.
    static constexpr glm::vec2 kTitlePlace{0, 300};

    UiTest() {
        presetLevel = 3;
        // The banked amount, of which a level starts with half: the panels show 150.
        store->SetInt("money", 300);
        // Captures nothing and uses only static helpers, so it can run again when the scene is
        // reloaded.
        addToScene = [](engine::World& w) {
            // The lookup is dereferenced unchecked, so the LevelManager object must already be in
            // the world when this runs.
            w.FindByName("LevelManager")->GetComponent<LevelManager>()->totalMinion = 55;
            engine::GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            MainPanel& main = PanelObject(w, "MainPanel", canvas).AddComponent<MainPanel>();
            main.levelText = Label(w, "LevelText", main.gameObject());
            main.moneyText = Label(w, "MoneyText", main.gameObject());
            GamePanel& game = PanelObject(w, "GamePanel", canvas).AddComponent<GamePanel>();
            EndPanel& end = PanelObject(w, "EndPanel", canvas).AddComponent<EndPanel>();
            end.success = Variant(w, "Success", end.gameObject());
            end.fail = Variant(w, "Fail", end.gameObject());
            TutorialPanel& tutorial = PanelObject(w, "TutorialPanel", canvas).AddComponent<TutorialPanel>();
            UIManager& ui = w.CreateObject("UIManager").AddComponent<UIManager>();
            ui.mainPanel = main;
            ui.gamePanel = game;
            ui.endPanel = end;
            ui.tutorialPanel = tutorial;
        };
    }

    // The rect and the group are added first, so they are already on the object when the caller
    // adds the panel component.
    static engine::GameObject& PanelObject(engine::World& w, const char* name, engine::GameObject& canvas) {
        engine::GameObject& panel = w.CreateObject(name, &canvas.transform());
        panel.AddComponent<engine::RectTransform>();
        panel.AddComponent<engine::CanvasGroup>();
        return panel;
    }

    static engine::Text& Label(engine::World& w, const char* name, engine::GameObject& parent) {
        engine::GameObject& label = w.CreateObject(name, &parent.transform());
        label.AddComponent<engine::RectTransform>();
        return label.AddComponent<engine::Text>();
    }

    static engine::RectTransform& Rect(engine::World& w, const char* name, engine::GameObject& parent) {
        return w.CreateObject(name, &parent.transform()).AddComponent<engine::RectTransform>();
    }

    // A variant whose root starts inactive, with its title at its place and its button below.
    static EndPanelContainer Variant(engine::World& w, const std::string& name, engine::GameObject& panel) {
        EndPanelContainer variant;
        variant.self = Rect(w, (name + "Root").c_str(), panel);
        // The title and the button are made children of this root, so activating or hiding the
        // root does the same for the whole variant.
        engine::GameObject& root = variant.self->gameObject();
        variant.title = Rect(w, (name + "Title").c_str(), root);
        variant.title->SetAnchoredPosition(kTitlePlace);
        variant.continueButton = Rect(w, (name + "Button").c_str(), root);
        // The same distance below the centre as the title is above it.
        variant.continueButton->SetAnchoredPosition({0, -300});
        // Hidden last, once the children are in place. Showing the variant has to activate the
        // root, which the appearance tests check.
        root.SetActive(false);
        return variant;
    }

    // Both helpers read the static instance on every call. A reload replaces the scene's objects,
    // so a reference kept from before it must not be used afterwards.
    UIManager& Ui() { return *UIManager::instance; }
    LevelManager& Level() { return *LevelManager::instance; }
};
