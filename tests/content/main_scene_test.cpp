/*
 * Builds the whole game scene in a ContentWorld for each test and checks that the objects, links
 * and templates the game code looks up are there. A test picks its options, constructs the world,
 * usually runs frames through the backend, and then finds objects by name, tag or component.
 * Construction alone yields the fixed parts such as camera, queen, spawner and interface; the
 * chosen level's layout is looked for only after a frame has run. The managers are reached through
 * their static instance handles, so those always refer to the world the test has just built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "content/colours.hpp"
#include "content/layouts/stage.hpp"
#include "content/meshes.hpp"
#include "content_world.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/camera_manager.hpp"
#include "game/ui/end_panel.hpp"
#include "game/ui/game_panel.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/tutorial_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/end_game_board.hpp"
#include "game/waves/enemy.hpp"
#include "game/waves/minion_colours.hpp"
#include "game/waves/queen.hpp"
#include "game/waves/queen_blend.hpp"
#include "game/waves/spawner.hpp"
#include "game/waves/stick_man.hpp"
#include "platform/core/log.hpp"
#include "platform/path/spline_path.hpp"
#include "platform/path/spline_path_component.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace content {
namespace {

using engine::GameObject;

// Changes the level and leaves every other option at its default, so that tests which loop over
// levels differ in nothing else.
ContentOptions LevelOptions(int level) {
    ContentOptions options;
    options.level = level;
    return options;
}

// The predicate's result is only tested for truth, so a lambda may return the pointer from a
// dynamic_cast: null counts as no match, anything else as one. Components are counted, not
// objects, so two matches on one object add two.
int CountComponents(engine::World& world, auto predicate) {
    int count = 0;
    for (const auto& o : world.objects())
        for (const auto& c : o->components())
            if (predicate(*c)) ++count;
    return count;
}

// Holds the order of the first two scene objects and the lifetime of both managers. After a reload
// the same two instances must still be in place, with their state, and the newly built scene must
// not have left a second copy of either.
TEST(MainScene, DataManagerComesBeforeGameManagerAndBothSurviveAReload) {
    ContentOptions options;
    options.level = 2;  // level 1 would set its own money at every start
    ContentWorld w(options);
    // A fatal check, since the next two lines index objects 0 and 1.
    ASSERT_GE(w.world.objectCount(), 2u);
    EXPECT_NE(w.world.objects()[0]->GetComponent<DataManager>(), nullptr);
    EXPECT_NE(w.world.objects()[1]->GetComponent<GameManager>(), nullptr);
    DataManager* data = DataManager::instance.get();
    GameManager* game = GameManager::instance.get();
    ASSERT_TRUE(data && game);

    // Start-up code runs in this frame, before the money is changed, so the 321 written next can
    // only be lost through the reload.
    w.backend.Step();
    game->money = 321;
    w.world.ReloadScene();
    // A reload is carried out at the end of the frame that follows the request, so the first step
    // swaps the scene and the second runs the new one's first frame. With a single step the new
    // scene would not have started, and a start that resets the money would go unnoticed.
    w.backend.Step();
    w.backend.Step();
    // Comparing with the pointers taken before the reload tells a surviving manager from a fresh
    // one that merely holds equal values.
    EXPECT_EQ(DataManager::instance.get(), data);
    EXPECT_EQ(GameManager::instance.get(), game);
    EXPECT_EQ(game->money, 321);
    // The instance handle alone could hide a duplicate, so the world's components are counted as
    // well: one of each kind, not one per scene load.
    EXPECT_EQ(CountComponents(w.world, [](const engine::Component& c) { return dynamic_cast<const DataManager*>(&c); }),
              1);
    EXPECT_EQ(CountComponents(w.world, [](const engine::Component& c) { return dynamic_cast<const GameManager*>(&c); }),
              1);
}

// Every value set here differs from a plain default start, and all four are read before a frame
// has run: the options have to reach the manager while the world is being built. The step
// afterwards is needed only for the layout.
TEST(MainScene, OptionsReachGameManager) {
    ContentOptions options;
    options.level = 3;
    options.stickMan = true;
    options.jumpToQueen = true;
    options.killAll = true;
    ContentWorld w(options);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->level, 3);
    EXPECT_TRUE(GameManager::instance->stickMan);
    EXPECT_TRUE(GameManager::instance->jumpToQueen);
    EXPECT_TRUE(GameManager::instance->killAll);
    w.backend.Step();
    // The name shows that level 3 chose its own layout template and that the object is an instance
    // of it, as instances carry the "(Clone)" suffix.
    EXPECT_NE(w.world.FindByName("level-3(Clone)"), nullptr);
}

// The title grows from 7 characters in "LEVEL 1" to 13 in "LEVEL 1000000", while the plate has to
// hold it at every length. The check uses the text's estimated width against the plate's own
// width.
TEST(MainScene, TheLevelsTitleStaysOnItsPlateForTheLargestLevel) {
    for (const int level : {1, 99, 1000000}) {
        // Adds the level to any failure message inside this pass of the loop.
        SCOPED_TRACE(level);
        ContentWorld w(LevelOptions(level));
        w.backend.Step();
        const auto titles = w.Named("LevelText");
        const auto plates = w.Named("TitlePlate");
        // Exactly one of each is required, so that the title measured is surely the one on the
        // plate it is compared with.
        ASSERT_EQ(titles.size(), 1u);
        ASSERT_EQ(plates.size(), 1u);
        const engine::Text& title = *titles[0]->GetComponent<engine::Text>();
        EXPECT_EQ(title.text, "LEVEL " + std::to_string(level));
        EXPECT_LE(title.EstimatedSize().x, plates[0]->GetComponent<engine::RectTransform>()->size().x);
        // Short titles must keep 120, so shrinking every title to make the longest fit would fail
        // here. For 1000000 the size is left open and only the width counts.
        if (level < 1000) {
            EXPECT_EQ(title.fontSize, 120) << "a short title keeps its size";
        }
    }
}

// Default options name no level, and the manager must then come up with level 1 before any frame
// has run.
TEST(MainScene, WithoutAPresetTheStoredLevelIsPlayed) {
    ContentWorld w;
    EXPECT_EQ(GameManager::instance->level, 1);
}

// The camera's children are sorted into three groups: the gun point, one particle burst for each
// wave colour, and one end board. Apart from the gun point they must start inactive, because
// winning switches the camera's children on and anything already active would show during play.
TEST(MainScene, CameraIsMainWithInactiveCelebrationUnderIt) {
    ContentWorld w;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Transform& rig = camera->transform();
    const CameraManager* cameraRig = camera->GetComponent<CameraManager>();
    ASSERT_NE(cameraRig, nullptr);
    ASSERT_TRUE(cameraRig->gunPoint);
    EXPECT_EQ(&rig, cameraRig->gunPoint->transform().parent());
    int bursts = 0;
    int boards = 0;
    for (int i = 0; i < rig.childCount(); ++i) {
        const GameObject& child = rig.GetChild(i).gameObject();
        // The gun point is a child of the camera too, but it is no part of the celebration, so it
        // is left out of the inactive check and of both counts.
        if (cameraRig->gunPoint == &child) continue;
        EXPECT_FALSE(child.activeSelf()) << child.name;
        // The comparison gives a bool, which adds 1 when the component is present and 0 when it is
        // not.
        bursts += child.GetComponent<engine::ParticleEffect>() != nullptr;
        boards += child.GetComponent<EndGameBoard>() != nullptr;
    }
    EXPECT_EQ(bursts, static_cast<int>(kWaveColours));
    EXPECT_EQ(boards, 1);
    // The 1 stands for the gun point skipped in the loop. With three bursts, for instance, the sum
    // would be 3 + 1 + 1 = 5, and a sixth child of any other kind would break the equality.
    EXPECT_EQ(bursts + boards + 1, rig.childCount()) << "nothing else for the won judgement to switch on";
    EXPECT_NE(w.world.FindByName("Directional Light"), nullptr);
    EXPECT_NE(w.world.FindByName("Ground"), nullptr);
}

// Covers what other code expects of the queen: a tagged trigger volume at her place, slots with
// materials of their own, the colour materials, and the blend components below her root. The root
// is found by name but the volume by its tag, as they need not be the same object.
TEST(MainScene, TheQueenHasHerVolumeSlotsAndMaterials) {
    ContentWorld w;
    GameObject* queenObject = w.world.FindByName("NewQueen");
    ASSERT_NE(queenObject, nullptr);
    EXPECT_EQ(queenObject->transform().position(), kQueenPlace);
    GameObject* volumeObject = w.world.FindWithTag("Queen");
    ASSERT_NE(volumeObject, nullptr);
    const auto* volume = volumeObject->GetComponent<engine::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    // The index pins which alternative of the shape variant the volume uses. The overlap test then
    // compares bounding boxes, not exact shapes: the sphere of radius 0.1 becomes a box 0.2 wide
    // around the queen's place, which the volume's box must touch.
    EXPECT_TRUE(
        volume->WorldShape().index() == 1 &&
        engine::Overlaps(engine::Bounds(volume->WorldShape()), engine::Bounds(engine::Sphere{kQueenPlace, 0.1f})))
        << "minions walk into the volume at the queen's place";

    const Queen* queen = volumeObject->GetComponent<Queen>();
    ASSERT_NE(queen, nullptr);
    // Both lists are indexed by slot number below, so a wrong length has to end the test here.
    ASSERT_EQ(queen->slots.size(), static_cast<std::size_t>(Queen::kSlots));
    ASSERT_EQ(queen->slotsMaterial.size(), static_cast<std::size_t>(Queen::kSlots));
    // Collects addresses, so two slots that share one material collapse into a single entry and
    // the size check after the loop fails.
    std::set<const engine::Material*> materials;
    for (int i = 0; i < Queen::kSlots; ++i) {
        ASSERT_TRUE(queen->slots[i]);
        EXPECT_GE(queen->slots[i]->transform().childCount(), 1) << "slot " << i << " has no marker";
        const auto* renderer = queen->slots[i]->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The renderer and the list must hold the same material object, not equal copies; only
        // then does a colour written through slotsMaterial[i] show on slot i.
        EXPECT_EQ(renderer->sharedMaterial, queen->slotsMaterial[i]);
        materials.insert(queen->slotsMaterial[i].get());
    }
    EXPECT_EQ(materials.size(), static_cast<std::size_t>(Queen::kSlots)) << "each slot has its own material";
    ASSERT_TRUE(queen->defaultMat && queen->redMat && queen->purpleMat && queen->greenMat);
    // The colour table's order is fixed here: entry 0 is red, 1 purple and 2 green. The conversion
    // to vec3 drops the fourth component, so alpha is not compared.
    EXPECT_EQ(glm::vec3(queen->redMat->color), kColours[0].rgb);
    EXPECT_EQ(glm::vec3(queen->purpleMat->color), kColours[1].rgb);
    EXPECT_EQ(glm::vec3(queen->greenMat->color), kColours[2].rgb);

    const QueenBlend* pulse = queenObject->GetComponentInChildren<QueenBlend>();
    ASSERT_NE(pulse, nullptr);
    // The skinned mesh has to sit on the same object as the blend component, as it is looked up
    // there and not among the children.
    const auto* skin = pulse->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    EXPECT_GE(skin->mesh->blendShapes.size(), 4u);
    EXPECT_NE(queenObject->GetComponentInChildren<QueenBlend2>(), nullptr);
}

// The two template lists and kMinionColours run in parallel: index i must mean the same colour in
// all three. Reordering one of them without the others would spawn minions whose tag disagrees
// with their slot.
TEST(MainScene, TheSpawnerHasBothTemplateSetsInSlotOrder) {
    ContentWorld w;
    GameObject* object = w.world.FindByName("Spawner");
    ASSERT_NE(object, nullptr);
    Spawner* spawner = object->GetComponent<Spawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->enemy1.size(), 4u);
    ASSERT_EQ(spawner->enemy2.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The checks are made on instances, as the spawner would produce them. They are placed 50
        // units below the origin, out of the way of the scene, and {1, 0, 0, 0} is the identity
        // rotation with w first.
        GameObject* enemy = engine::Instantiate(spawner->enemy1[i], {0, -50, 0}, {1, 0, 0, 0});
        GameObject* stickMan = engine::Instantiate(spawner->enemy2[i], {0, -50, 0}, {1, 0, 0, 0});
        ASSERT_TRUE(enemy && stickMan) << i;
        // An enemy and a stick man of one colour carry the same tag, so code that goes by the tag
        // treats both alike.
        EXPECT_EQ(enemy->tag, kMinionColours[i].minionTag);
        EXPECT_EQ(stickMan->tag, kMinionColours[i].minionTag);
        EXPECT_NE(enemy->GetComponent<Enemy>(), nullptr);
        EXPECT_NE(stickMan->GetComponent<StickMan>(), nullptr);
        const auto* skin = enemy->GetComponent<engine::SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        EXPECT_GE(skin->mesh->blendShapes.size(), 1u) << "blend shape 0 is the walk";
        EXPECT_NE(enemy->GetComponent<engine::Collider>(), nullptr);
        EXPECT_NE(stickMan->GetComponent<engine::Collider>(), nullptr);
    }
}

// A colour must also be readable by shape, so every template of a colour carries that colour's
// badge, and no two colours share one. Meshes are compared by address, which works only while
// Badge hands out the same mesh object each time it is asked for a shape.
TEST(MainScene, MinionsAndSpheresCarryTheirColoursShape) {
    ContentWorld w;
    std::set<const engine::Mesh*> shapes;
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const Colour& colour = kColours[i];
        const engine::Mesh* badge = Meshes::Get().Badge(colour.shape).get();
        shapes.insert(badge);
        const MinionColour& rules = kMinionColours[i];
        std::vector<std::string> names = {std::string(rules.minionTag), std::string(colour.stickManTemplate)};
        // A colour may have no sphere, marked by an empty name. Such a colour has two templates to
        // check instead of three.
        if (!rules.sphere.empty()) names.emplace_back(rules.sphere);
        for (const std::string& name : names) {
            GameObject* clone = engine::Instantiate(engine::Resources::Load(name), {0, -50, 0}, {1, 0, 0, 0});
            ASSERT_NE(clone, nullptr) << name;
            // The badge is looked up by its child name, so renaming that child in a template fails
            // here even when the mesh is right.
            engine::Transform* child = clone->transform().Find("Badge");
            ASSERT_NE(child, nullptr) << name;
            EXPECT_EQ(child->gameObject().GetComponent<engine::MeshRenderer>()->mesh.get(), badge) << name;
        }
    }
    // With one shape used twice, the set would hold one entry fewer than there are colours.
    EXPECT_EQ(shapes.size(), kColours.size()) << "every colour has a shape of its own";
}

// Templates are looked up by name at run time, so a misspelt or forgotten name would come to light
// only when that effect or minion is needed. Checking the whole colour table and all layouts at
// once brings it forward.
TEST(MainScene, EveryNamedTemplateIsRegistered) {
    ContentWorld w;
    const engine::ResourceRegistry& templates = w.world.resources();
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const Colour& colour = kColours[i];
        const MinionColour& rules = kMinionColours[i];
        EXPECT_TRUE(templates.Has(rules.minionTag)) << colour.name;
        EXPECT_TRUE(templates.Has(colour.stickManTemplate)) << colour.name;
        // An empty name means that the colour does without this effect, mark or sphere, and is
        // accepted; a name that is given must be registered.
        for (std::string_view name : {rules.deathEffect, rules.areaMark, rules.sphere})
            EXPECT_TRUE(name.empty() || templates.Has(name)) << colour.name << " " << name;
    }
    // Layouts are numbered from 1, so the last number is included.
    for (int n = 1; n <= kLayoutCount; ++n) EXPECT_TRUE(templates.Has(LayoutTemplateName(n))) << n;
}

// Checks the handles that the managers hold on the interface, together with the state the
// interface starts in: both end variants, the money and time panels, the boss splash and the
// tutorial hands are hidden until the game shows them.
TEST(MainScene, InterfaceHasItsPanelsButtonsAndLinks) {
    ContentWorld w;
    ASSERT_NE(w.world.FindByName("Canvas"), nullptr);
    EXPECT_NE(w.world.FindByName("Canvas")->GetComponent<engine::Canvas>(), nullptr);
    UIManager* ui = UIManager::instance.get();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->mainPanel && ui->gamePanel && ui->endPanel && ui->tutorialPanel);
    // The panels are of four different classes; through their common Component base one loop can
    // check them all for a canvas group.
    const engine::Component* panels[] = {ui->mainPanel.get(), ui->gamePanel.get(), ui->endPanel.get(),
                                         ui->tutorialPanel.get()};
    for (const engine::Component* panel : panels)
        EXPECT_NE(panel->GetComponent<engine::CanvasGroup>(), nullptr) << panel->gameObject().name;

    const EndPanel& end = *ui->endPanel;
    // Success and fail are two sets of the same parts, each with its own root, title and continue
    // button, so both get the same checks.
    for (const EndPanelContainer* variant : {&end.success, &end.fail}) {
        ASSERT_TRUE(variant->self && variant->title && variant->continueButton);
        EXPECT_FALSE(variant->self->gameObject().activeSelf());
        EXPECT_EQ(variant->continueButton->gameObject().name, "ContinueButton");
    }
    // The two buttons share one name, so a lookup by name alone cannot tell them apart; the
    // variant's own handle can.
    EXPECT_EQ(w.Named("ContinueButton").size(), 2u);

    LevelManager* level = LevelManager::instance.get();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->moneyPanel && level->timePanel && level->skipButton && level->timerText);
    ASSERT_TRUE(level->instructionText && level->textRect && level->bossSplash);
    EXPECT_FALSE(level->moneyPanel->activeSelf());
    EXPECT_FALSE(level->timePanel->activeSelf());
    EXPECT_FALSE(level->bossSplash->activeSelf());
    ASSERT_EQ(level->hand.size(), 3u);
    for (const auto& hand : level->hand) {
        ASSERT_TRUE(hand);
        EXPECT_FALSE(hand->activeSelf());
    }
    EXPECT_EQ(level->skipButton->name, "SkipButton");
}

// Presses the buttons as a player would, and in the order the game allows: skipping is refused
// before the start and works once the level runs.
TEST(MainScene, StartAndSkipButtonsDriveTheLevel) {
    ContentWorld w;
    // Lets the scene start up before any button is tried, so the refused press below is due to the
    // button being hidden and not to an unready scene.
    w.backend.RunFor(0.2f);
    LevelManager* level = LevelManager::instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(w.Press("SkipButton")) << "hidden before the start";
    EXPECT_TRUE(w.Press("StartButton"));
    // The press itself has to start the countdown and bring up the money panel; no further frame
    // is run before these checks.
    EXPECT_TRUE(level->getTime);
    EXPECT_TRUE(level->moneyPanel->activeInHierarchy());
    w.backend.RunFor(1.0f);
    EXPECT_TRUE(w.Press("SkipButton"));
    // Skipping ends the countdown at once. Zero and anything below it both count as run out.
    EXPECT_LE(level->timer, 0);
}

// Level 1 sets its own money when it starts, and the panel has to show that amount and not an
// earlier one. The step is needed because both the amount and the texts are set by start-up code.
TEST(MainScene, LevelOneShowsTheMoneyItStartsWith) {
    ContentWorld w;
    w.backend.Step();
    ASSERT_TRUE(UIManager::instance && UIManager::instance->mainPanel);
    EXPECT_EQ(GameManager::instance->money, 125);
    EXPECT_EQ(UIManager::instance->mainPanel->moneyText->text, "125");
    EXPECT_EQ(UIManager::instance->mainPanel->levelText->text, "LEVEL 1");
}

// Checks the first layout as an instance in the scene: the hint comes first among its children,
// the road leads to the queen, and the build spots stand where the layout data puts them.
TEST(MainScene, TheLayoutIsClonedWithItsHintFirst) {
    ContentWorld w;
    w.backend.Step();
    GameObject* layout = w.world.FindByName("level-1(Clone)");
    ASSERT_NE(layout, nullptr);
    ASSERT_GE(layout->transform().childCount(), 1);
    GameObject& hint = layout->transform().GetChild(0).gameObject();
    EXPECT_EQ(hint.name, "Hint");
    // The hint waits inactive until the tutorial wants it.
    EXPECT_FALSE(hint.activeSelf());

    GameObject* road = w.world.FindWithTag("sc");
    ASSERT_NE(road, nullptr);
    // The road is found by its tag in the whole world, so this makes sure that it belongs to the
    // layout just cloned.
    EXPECT_TRUE(road->transform().IsChildOf(layout->transform()));
    const auto* path = road->GetComponent<engine::SplinePathComponent>();
    ASSERT_NE(path, nullptr);
    EXPECT_GT(path->path.Length(), 50.0);
    // The path is evaluated at 1.0, its far end, which has to lie close enough to the queen's
    // place for minions to arrive at her.
    EXPECT_LT(glm::length(path->path.Evaluate(1.0).position - kQueenPlace), kQueenPlaceTolerance);

    GameObject* end = w.world.FindWithTag("EndTrigger");
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(end->GetComponent<engine::Collider>()->isTrigger);

    const auto spots = w.world.FindAllWithTag("tp");
    ASSERT_EQ(spots.size(), w.loaded.FindLayout(1)->buildSpots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // The comparison is exact and in order: spot i in the scene is entry i in the layout. An
        // offset on the layout's root would show up here, as the scene position is in world space.
        EXPECT_EQ(spots[i]->transform().position(), w.loaded.FindLayout(1)->buildSpots[i]);
        EXPECT_NE(spots[i]->GetComponent<engine::Collider>(), nullptr);
        EXPECT_NE(spots[i]->GetComponentInChildren<engine::MeshRenderer>(), nullptr) << "a visible pad";
    }
}

// Minions come out of a gate whose posts stand either side of the road's start, and a darker edge runs along the
// road's sides; every layout has both.
TEST(MainScene, TheRoadStartsAtAGateAndHasAnEdge) {
    for (int level = 1; level <= kLayoutCount; ++level) {
        ContentWorld w(LevelOptions(level));
        w.backend.Step();
        // Levels and layouts are numbered separately; LayoutNumber turns the one into the other,
        // and the game's own mapping is used so that the test compares with the layout really
        // played.
        const Layout& layout = *w.loaded.FindLayout(LevelManager::LayoutNumber(level));
        GameObject* gate = w.world.FindByName("Gate");
        ASSERT_NE(gate, nullptr) << layout.file;
        EXPECT_LT(glm::distance(gate->transform().position(), layout.pathPoints.front()), 0.01f) << layout.file;
        int posts = 0;
        for (int i = 0; i < gate->transform().childCount(); ++i) {
            const GameObject& part = gate->transform().GetChild(i).gameObject();
            // The gate has other parts besides its posts, and only the posts have to keep clear of
            // the road.
            if (part.name != "Post") continue;
            ++posts;
            const glm::vec3 p = part.transform().position();
            // Measured on the ground plane, leaving out height, since a post's centre may lie well
            // above the path point and would otherwise seem farther away than it stands. The
            // post's centre must be more than one unit beyond the walkable half width.
            EXPECT_GT(
                glm::distance(glm::vec2(p.x, p.z), glm::vec2(layout.pathPoints.front().x, layout.pathPoints.front().z)),
                kWalkHalfWidth + 1.0f)
                << layout.file << ": a post stands clear of the road";
        }
        EXPECT_EQ(posts, 2) << layout.file;
        GameObject* edge = w.world.FindByName("RoadEdge");
        ASSERT_NE(edge, nullptr) << layout.file;
        const auto* road = w.world.FindWithTag("sc")->GetComponent<engine::MeshRenderer>();
        // The edge is a mesh of its own that reaches out from under the road on its sides, so its
        // extent in x has to be larger than the road's.
        EXPECT_GT(edge->GetComponent<engine::MeshRenderer>()->mesh->bounds.Size().x, road->mesh->bounds.Size().x)
            << layout.file;
    }
}

// The chevrons on the road lie on it, and each one's tip points the way the minions walk: its middle vertex is farther
// along the road than its arms' ends.
TEST(MainScene, TheRoadsChevronsLieOnItAndPointTheWayItGoes) {
    for (int level = 1; level <= kLayoutCount; ++level) {
        ContentWorld w(LevelOptions(level));
        w.backend.Step();
        const Layout& layout = *w.loaded.FindLayout(LevelManager::LayoutNumber(level));
        const GameObject* arrows = w.world.FindByName("RoadArrows");
        ASSERT_NE(arrows, nullptr) << layout.file;
        const engine::Mesh& mesh = *arrows->GetComponent<engine::MeshRenderer>()->mesh;
        // Samples the path every 0.1 units, so an index into the samples doubles as a distance:
        // sample 37 lies about 3.7 along the road.
        const std::vector<engine::PathSample> road = engine::SplinePath(layout.pathPoints, false).Sample(0.1f);
        // The distance along the road of its sample nearest to a point, and how far from the road's middle it is.
        const auto along = [&](glm::vec3 p) {
            // A plain search through all samples. On a tie the earlier one is kept, as only a
            // strictly smaller distance replaces it.
            std::size_t best = 0;
            for (std::size_t i = 1; i < road.size(); ++i)
                if (glm::distance(road[i].position, p) < glm::distance(road[best].position, p)) best = i;
            return std::pair{static_cast<float>(best) * 0.1f, glm::distance(road[best].position, p)};
        };
        // Every vertex has to be within the walkable half width of the road's middle line. The
        // distance is taken in three dimensions, so a chevron floating high above the road would
        // fail as well.
        for (const glm::vec3& p : mesh.positions) EXPECT_LT(along(p).second, kWalkHalfWidth) << layout.file;
        // Each chevron is two ribbons of four vertices, from an arm's end to the tip: the end's left and the tip's
        // left, then the end's right and the tip's right.
        ASSERT_EQ(mesh.positions.size() % 8, 0u) << layout.file;
        // Ten chevrons are 80 vertices. The lower bound also keeps an empty mesh from passing,
        // since both loops would then check nothing.
        EXPECT_GE(mesh.positions.size() / 8, 10u) << layout.file;
        // Moves on by one whole chevron each time and looks at its first ribbon. The third chevron
        // starts at vertex 16: its arm's end lies midway between 16 and 18, its tip midway between
        // 17 and 19.
        for (std::size_t c = 0; c < mesh.positions.size(); c += 8) {
            const glm::vec3 end = (mesh.positions[c] + mesh.positions[c + 2]) * 0.5f;
            const glm::vec3 tip = (mesh.positions[c + 1] + mesh.positions[c + 3]) * 0.5f;
            EXPECT_GT(along(tip).first, along(end).first) << layout.file << " chevron " << c / 8;
        }
    }
}

// Only the first layout carries a hint. In the others the road moves up to be the first child, so
// code that takes child 0 for the hint must not do so beyond level 1.
TEST(MainScene, OtherLayoutsHaveNoHint) {
    for (int level = 2; level <= kLayoutCount; ++level) {
        ContentWorld w(LevelOptions(level));
        w.backend.Step();
        GameObject* layout = w.world.FindByName("level-" + std::to_string(level) + "(Clone)");
        ASSERT_NE(layout, nullptr) << level;
        EXPECT_EQ(layout->transform().Find("Hint"), nullptr) << level;
        EXPECT_EQ(layout->transform().GetChild(0).gameObject().tag, "sc") << level;
    }
}

// A layout file that cannot be read must cost no more than that layout: the fault is logged with
// its place in the file, the template is left out, the other layouts still load, and the level
// runs without a road.
TEST(MainScene, ABadLayoutIsReportedAndItsLevelGoesOn) {
    const auto folder = std::filesystem::temp_directory_path() / "hueward-content-bad-layout";
    std::filesystem::create_directories(folder / "levels");
    // Starts from a full set of good files, so that the one broken below is the only difference
    // from the real resources. Overwriting lets the copy succeed when the folder is still there
    // from an earlier run.
    for (int n = 1; n <= kLayoutCount; ++n)
        std::filesystem::copy_file(std::filesystem::path(HUEWARD_RESOURCES_DIR) / LayoutFileName(n),
                                   folder / LayoutFileName(n), std::filesystem::copy_options::overwrite_existing);
    // The first point has two numbers where three are needed. The stream is a temporary that
    // closes at the end of this statement, so the file is complete before the world reads it.
    std::ofstream(folder / "levels" / "level-3.json", std::ios::trunc)
        << R"({"path": {"points": [[0, 0], [0, 0, -9]]}})";

    ContentOptions options;
    options.level = 3;
    options.resourceDirectory = folder;
    // Has to begin before the world is built, as the layouts are read and reported on during
    // construction or the frames after it.
    engine::Log::StartCapture();
    ContentWorld w(options);
    w.backend.RunFor(0.5f);
    const auto lines = engine::Log::StopCapture();
    // The folder goes before the first expectation, so a failing check leaves nothing behind.
    std::filesystem::remove_all(folder);

    bool reported = false;
    for (const std::string& line : lines)
        reported =
            reported || line.find("levels/level-3.json:1: /path/points/0: expected [x, y, z]") != std::string::npos;
    EXPECT_TRUE(reported);
    // The broken layout is missing while its neighbour is present, so loading went on past the
    // fault.
    EXPECT_FALSE(w.world.resources().Has("levels/level-3"));
    EXPECT_TRUE(w.world.resources().Has("levels/level-4"));
    EXPECT_EQ(w.world.FindByName("level-3(Clone)"), nullptr);
    EXPECT_NE(LevelManager::instance, nullptr);
}

}  // namespace
}  // namespace content
