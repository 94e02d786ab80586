// The instructions of the tutorial panel cover neither the queen nor her slots, on any screen shape, whatever size she
// has grown to: the first instruction as level 1 shows it at the first tap on a build spot, and the boss instruction as
// a boss level shows it when the boss sets off. They once stood over her lower half on every screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/layouts/stage.hpp"
#include "content/queen_builder.hpp"
#include "content_world.hpp"
#include "device_screens.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"
#include "tests/content/boss_level.hpp"

namespace content {
namespace {

constexpr float kPedestalRadius = 0.9f;

// The points of the queen and her slots that a player must see: her foot, her sides and her crown at her size, and
// each slot's edge all round.
std::vector<std::pair<std::string, glm::vec3>> QueenAndSlots(ContentWorld& w) {
    std::vector<std::pair<std::string, glm::vec3>> points;
    const float scale = w.Named("NewQueen").at(0)->transform().localScale().y;
    points.emplace_back("her foot", kQueenPlace + glm::vec3(0, 0.5f, 0));
    points.emplace_back("her left side", kQueenPlace + glm::vec3(-2.0f, 2.5f, 0) * scale);
    points.emplace_back("her right side", kQueenPlace + glm::vec3(2.0f, 2.5f, 0) * scale);
    points.emplace_back("her crown", kQueenPlace + glm::vec3(0, 7, 0) * scale);
    for (const engine::Transform* slot : w.Named("QueenSlots").at(0)->transform().children())
        for (const glm::vec3 edge : {glm::vec3(kPedestalRadius, 0, 0), glm::vec3(-kPedestalRadius, 0, 0),
                                     glm::vec3(0, 0, kPedestalRadius), glm::vec3(0, 0, -kPedestalRadius)})
            points.emplace_back(slot->gameObject().name, slot->position() + edge);
    return points;
}

// Watches the instruction for the seconds given (its pulse peaks 2 s after it is shown) and tells the first moment it
// covers her or a slot.
std::string FirstCover(ContentWorld& w, float seconds) {
    const engine::Camera& camera = *engine::Camera::main();
    const engine::Text& instruction = *LevelManager::instance->instructionText;
    for (float t = 0; t < seconds; t += w.backend.frameTime()) {
        w.backend.Step();
        if (!instruction.gameObject().activeInHierarchy()) continue;
        const engine::Rect drawn = engine::TextScreenRect(instruction);
        for (const auto& [what, where] : QueenAndSlots(w))
            if (drawn.Contains(glm::vec2(camera.WorldToScreenPoint(where))))
                return "\"" + instruction.text + "\" covers " + what + " " + std::to_string(t) + " s after it shows";
    }
    return "";
}

TEST(InstructionPlace, TheFirstInstructionCoversNeitherTheQueenNorHerSlots) {
    for (const DeviceScreen& screen : DeviceScreens()) {
        SCOPED_TRACE(screen.name);
        ContentWorld w;
        w.world.SetScreenSize(screen.size);
        w.backend.Step();
        ASSERT_TRUE(w.Press("StartButton"));
        w.backend.RunFor(0.5f);
        const engine::Camera& camera = *engine::Camera::main();
        w.backend.Tap(glm::vec2(camera.WorldToScreenPoint(w.loaded.FindLayout(1)->buildSpots.front())));
        w.backend.Step();
        ASSERT_EQ(LevelManager::instance->instructionText->text, "PROTECT THE QUEEN!");
        EXPECT_EQ(FirstCover(w, 2.2f), "");
        // Grown by five arrivals, the most she takes before her slots are full.
        w.Named("NewQueen").at(0)->transform().SetLocalScale(glm::vec3(1.5f));
        LevelManager::instance->Tutorial();
        EXPECT_EQ(FirstCover(w, 2.2f), "") << "grown";
    }
}

TEST(InstructionPlace, TheBossInstructionCoversNeitherTheQueenNorHerSlots) {
    for (const DeviceScreen& screen : DeviceScreens())
        for (int level : {3, 4, 5}) {
            SCOPED_TRACE(screen.name + ", level " + std::to_string(level));
            BossLevel b(level, screen.size);
            ASSERT_TRUE(b.boss) << "no boss released";
            EXPECT_EQ(FirstCover(b.w, 2.2f), "");
            b.w.Named("NewQueen").at(0)->transform().SetLocalScale(glm::vec3(1.5f));
            EXPECT_EQ(FirstCover(b.w, 2.2f), "") << "grown";
        }
}

}  // namespace
}  // namespace content
