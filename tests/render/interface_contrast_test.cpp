#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/render/game_picture.hpp"

namespace app::test {
namespace {

// Relative luminance of a picture's colour, as the accessibility guidelines define it.
float Luminance(glm::vec4 c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Ratio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// A label's contrast in the picture: the text is the minority of its rectangle, so the median luminance there is
// what lies behind it, and the text is whichever extreme (the lightest or darkest few pixels) stands off it most.
float LabelContrast(const engine::RenderTexture& picture, const engine::Rect& rect) {
    std::vector<float> seen;
    for (float y = rect.min.y + 1; y < rect.max().y - 1; y += 1)
        for (float x = rect.min.x + 1; x < rect.max().x - 1; x += 1)
            seen.push_back(Luminance(engine::test::PixelAt(picture, {x, y})));
    if (seen.size() < 50) return 0;
    std::sort(seen.begin(), seen.end());
    const auto at = [&](float share) {
        return seen[static_cast<std::size_t>(share * static_cast<float>(seen.size() - 1))];
    };
    const float behind = at(0.5f);
    return std::max(Ratio(at(0.98f), behind), Ratio(at(0.02f), behind));
}

engine::Rect ScreenRectOf(const char* name) {
    engine::GameObject* object = engine::FindByName(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
}

class InterfaceContrast : public GamePicture {};

// Every text of the level's first screen reads at 4.5 : 1 at least against what is behind it.
TEST_F(InterfaceContrast, TitleMoneyAndStartLabelStandOffWhatIsBehindThem) {
    if (!Begin(1)) GTEST_SKIP() << kNoContext;
    for (const glm::ivec2 size : {glm::ivec2(kSimScreen), glm::ivec2(540, 960)}) {
        TakeAt(0.5, size);
        engine::test::DumpPicture(picture, "contrast_" + std::to_string(size.x));
        engine::GameObject* start = engine::FindByName("StartButton");
        ASSERT_NE(start, nullptr);
        const engine::Rect label = start->transform()
                                       .GetChild(start->transform().childCount() - 1)
                                       .gameObject()
                                       .GetComponent<engine::RectTransform>()
                                       ->screenRect();
        struct Case {
            const char* what;
            engine::Rect rect;
        };
        // Rectangles are laid out on the sim's screen; the picture may be a smaller copy of it.
        const float k = static_cast<float>(size.x) / static_cast<float>(kSimScreen.x);
        for (const Case& c : {Case{"LevelText", ScreenRectOf("LevelText")},
                              Case{"MoneyText", ScreenRectOf("MoneyText")}, Case{"START", label}}) {
            const float ratio = LabelContrast(picture, {c.rect.min * k, c.rect.size * k});
            EXPECT_GE(ratio, 4.5f) << c.what << " at " << size.x << " x " << size.y;
            std::printf("contrast %s at %d x %d: %.2f : 1\n", c.what, size.x, size.y, static_cast<double>(ratio));
        }
    }
}

// The labels of the top bar, the pause panel and the end panels read at 4.5 : 1 at least, over the field, the
// shade and the boxes they lie on.
TEST_F(InterfaceContrast, TopBarPauseAndEndPanelLabelsStandOffWhatIsBehindThem) {
    struct Scene {
        int level;
        const char* timeline;
        double at;
        std::vector<const char*> labels;  ///< a button's name stands for its label
    };
    const Scene scenes[] = {
        {2, "0.5 press start\n", 4, {"MoneyText", "GoalText", "TimerText"}},
        {2, "0.5 press start\n3 press pause\n", 4, {"PauseTitle", "ResumeButton"}},
        {1, "1 press start\n2 press skip\n", 12, {"FailReason", "LevelNumber", "Money"}},
        {1,
         "1 press start\n1.2 key space\n1.5 tap-spot 0\n2 press red\n2.5 tap-spot 1\n3 press red\n3.5 tap-spot 2\n"
         "4 press red\n4.5 tap-spot 3\n5 press red\n",
         12,
         {"LevelNumber", "Money", "BankedTitle", "Banked"}},
    };
    for (const Scene& scene : scenes) {
        renderer.reset();  // one game at a time: the next one's managers take the instances
        player.reset();
        if (!Begin(scene.level, scene.timeline)) GTEST_SKIP() << kNoContext;
        for (const glm::ivec2 size : {glm::ivec2(kSimScreen), glm::ivec2(540, 960)}) {
            TakeAt(scene.at, size);
            const float k = static_cast<float>(size.x) / static_cast<float>(kSimScreen.x);
            for (const char* name : scene.labels) {
                engine::GameObject* object = engine::FindByName(name);
                ASSERT_NE(object, nullptr) << name;
                if (object->GetComponent<engine::Button>())
                    object = &object->transform().GetChild(object->transform().childCount() - 1).gameObject();
                const engine::Rect rect = object->GetComponent<engine::RectTransform>()->screenRect();
                const float ratio = LabelContrast(picture, {rect.min * k, rect.size * k});
                EXPECT_GE(ratio, 4.5f) << name << " on level " << scene.level << " at " << size.x << " x " << size.y;
                std::printf("contrast %s, level %d at %.0f s, %d x %d: %.2f : 1\n", name, scene.level, scene.at, size.x,
                            size.y, static_cast<double>(ratio));
            }
        }
    }
}

}  // namespace
}  // namespace app::test
