#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/play/app_overlay.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"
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

class InterfaceContrast : public GamePicture {
protected:
    // within: only the texts under it (what is not shaded over), or every text.
    void MeasureEveryText(const std::string& moment, glm::ivec2 screen, const engine::Transform* within = nullptr);
};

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

// The panels fade in and the buttons grow for half a second once shown; this long after, both are done.
constexpr double kPastTheFades = 0.7;

// Plays on, a frame at a time, until the level is decided or limit seconds have passed; the time it stopped at.
double PlayUntilDecided(LevelPlayer& player, double limit) {
    const auto decided = [] {
        return LevelManager::instance && (LevelManager::instance->isOver || LevelManager::instance->isFail);
    };
    for (double t = player.elapsed(); t < limit && !decided(); t += 1.0 / 60) player.PlayTo(t);
    return player.elapsed();
}

// The labels of the top bar, the pause panel and the end panels read at 4.5 : 1 at least, over the field, the
// shade and the boxes they lie on.
TEST_F(InterfaceContrast, TopBarPauseAndEndPanelLabelsStandOffWhatIsBehindThem) {
    enum class Until { Time, Lost, Won };
    struct Scene {
        int level;
        const char* timeline;
        Until until;
        double at;  ///< the moment to measure at; for a decided level, the most it may take to be decided
        std::vector<const char*> labels;  ///< a button's name stands for its label
    };
    const Scene scenes[] = {
        {2, "0.5 press start\n", Until::Time, 4, {"MoneyText", "GoalText", "TimerText"}},
        {2, "0.5 press start\n3 press pause\n", Until::Time, 4, {"PauseTitle", "ResumeButton"}},
        // Level 1 left to itself is lost; with the money key's 500 and four red turrets it is won.
        {1, "1 press start\n2 press skip\n", Until::Lost, 120, {"FailReason", "LevelNumber", "Money"}},
        {1,
         "1 press start\n1.2 key space\n1.5 tap-spot 0\n2 press red\n2.5 tap-spot 1\n3 press red\n3.5 tap-spot 2\n"
         "4 press red\n4.5 tap-spot 3\n5 press red\n",
         Until::Won,
         120,
         {"LevelNumber", "Money", "BankedTitle", "Banked"}},
    };
    for (const Scene& scene : scenes) {
        renderer.reset();  // one game at a time: the next one's managers take the instances
        player.reset();
        if (!Begin(scene.level, scene.timeline)) GTEST_SKIP() << kNoContext;
        double at = scene.at;
        if (scene.until != Until::Time) {
            at = PlayUntilDecided(*player, scene.at) + kPastTheFades;
            ASSERT_TRUE(LevelManager::instance->isOver || LevelManager::instance->isFail)
                << "level " << scene.level << " undecided at " << scene.at << " s";
            ASSERT_EQ(LevelManager::instance->isFail, scene.until == Until::Lost) << "level " << scene.level;
        }
        for (const glm::ivec2 size : {glm::ivec2(kSimScreen), glm::ivec2(540, 960)}) {
            TakeAt(at, size);
            const float k = static_cast<float>(size.x) / static_cast<float>(kSimScreen.x);
            for (const char* name : scene.labels) {
                engine::GameObject* object = engine::FindByName(name);
                ASSERT_NE(object, nullptr) << name;
                if (object->GetComponent<engine::Button>())
                    object = &object->transform().GetChild(object->transform().childCount() - 1).gameObject();
                const engine::Rect rect = object->GetComponent<engine::RectTransform>()->screenRect();
                const float ratio = LabelContrast(picture, {rect.min * k, rect.size * k});
                EXPECT_GE(ratio, 4.5f) << name << " on level " << scene.level << " at " << size.x << " x " << size.y;
                std::printf("contrast %s, level %d at %.1f s, %d x %d: %.2f : 1\n", name, scene.level, at, size.x,
                            size.y, static_cast<double>(ratio));
            }
        }
    }
}

// A text's contrast in the picture against what lies right round its glyphs: its own pixels (those of its colour)
// against the pixels from two to reach pixels off them, which are its outline, its plate or the scene behind it. The
// medians of both are compared, so that the blend of the glyphs' soft edges counts for neither.
float RingContrast(const engine::RenderTexture& picture, const engine::Text& text, const engine::Rect& rect,
                   int reach) {
    const glm::ivec2 low = glm::ivec2(glm::floor(rect.min)) - reach;
    const glm::ivec2 size = glm::ivec2(glm::ceil(rect.size)) + 2 * reach + 1;
    if (size.x <= 0 || size.y <= 0) return 0;
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y * size.x + x); };
    std::vector<float> luminance(static_cast<std::size_t>(size.x * size.y));
    std::vector<int> distance(luminance.size(), 1 << 20);  // in pixels, to the nearest of the text's own
    std::vector<float> face;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const glm::vec4 seen = engine::test::PixelAt(picture, glm::vec2(low + glm::ivec2(x, y)) + 0.5f);
            luminance[index(x, y)] = Luminance(seen);
            const glm::vec3 off = glm::abs(glm::vec3(seen) - glm::vec3(text.color));
            if (std::max({off.r, off.g, off.b}) < 0.12f) {
                distance[index(x, y)] = 0;
                face.push_back(luminance[index(x, y)]);
            }
        }
    if (face.size() < 20) return 0;
    // Chessboard distances by two sweeps.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            for (const glm::ivec2 d : {glm::ivec2(-1, 0), glm::ivec2(0, -1), glm::ivec2(-1, -1), glm::ivec2(1, -1)})
                if (x + d.x >= 0 && x + d.x < size.x && y + d.y >= 0)
                    distance[index(x, y)] = std::min(distance[index(x, y)], distance[index(x + d.x, y + d.y)] + 1);
    for (int y = size.y - 1; y >= 0; --y)
        for (int x = size.x - 1; x >= 0; --x)
            for (const glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(0, 1), glm::ivec2(1, 1), glm::ivec2(-1, 1)})
                if (x + d.x >= 0 && x + d.x < size.x && y + d.y < size.y)
                    distance[index(x, y)] = std::min(distance[index(x, y)], distance[index(x + d.x, y + d.y)] + 1);
    std::vector<float> ring;
    for (std::size_t i = 0; i < distance.size(); ++i)
        if (distance[i] >= 2 && distance[i] <= reach) ring.push_back(luminance[i]);
    if (ring.size() < 20) return 0;
    const auto median = [](std::vector<float>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return Ratio(median(face), median(ring));
}

// A kill's label fades from its first frame on; this much of it is still whole.
constexpr float kWhole = 0.92f;

// Whether a text is seen whole: shown, with something to say, (almost) opaque, and not the shadow under a label's
// face.
bool SeenWhole(const engine::Text& text) {
    const engine::GameObject& object = text.gameObject();
    if (!object.activeInHierarchy() || text.text.empty() || text.color.a < kWhole) return false;
    for (const engine::Transform* child : object.transform().children())
        if (child->gameObject().GetComponent<engine::Text>()) return false;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        for (const engine::CanvasGroup* group : t->gameObject().GetComponents<engine::CanvasGroup>())
            if (group->enabled && group->alpha < kWhole) return false;
    return true;
}

std::vector<engine::GameObject*> Named(std::string_view name) {
    std::vector<engine::GameObject*> found;
    for (const auto& object : engine::World::Current().objects())
        if (object->name == name) found.push_back(object.get());
    return found;
}

// Pixels round a text's glyphs that its ring takes in: its outline's width on the screen, and at least four.
int Reach(const engine::Text& text) {
    const engine::RectTransform& rect = *text.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect.canvas();
    const float fontSize = engine::LayOutText(text, rect.size()).fontSize;
    const float outline = engine::DrawnOutlineWidth(text, fontSize) * (canvas ? canvas->scaleFactor() : 1.0f);
    return std::max(4, static_cast<int>(std::lround(outline)));
}

// One moment of the game to look at: a level, a timeline, a time, and what the test does to the world there.
struct Moment {
    const char* name;
    int level;
    const char* timeline;
    double at;
    std::function<void(engine::World&)> then;
};

void Decide(bool won) {
    if (won) {
        LevelManager::instance->Success();
        LevelManager::instance->bossSplash->SetActive(true);
    } else {
        LevelManager::instance->Fail();
    }
}

const Moment kMoments[] = {
    {"the menu", 1, "", 0.5, nullptr},
    {"level 1's build panel and first instruction", 1, "0.5 press start\n2 tap-spot 0\n", 3.0, nullptr},
    {"level 4's panel with no money", 4, "0.5 press start\n2 tap-spot 1\n", 3.0, nullptr},
    {"level 4's panel with money", 4, "0.3 key space\n0.5 press start\n2 tap-spot 1\n", 3.0, nullptr},
    {"the raze button", 2, "0.3 key space\n0.5 press start\n1 tap-spot 0\n1.5 press red\n2 tap-turret 0\n", 2.5,
     nullptr},
    {"the boss instruction", 3, "0.5 press start\n", 1.0, [](engine::World&) { LevelManager::instance->Tutorial2(); }},
    {"a kill's money", 1, "0.5 press start\n1 tap-spot 0\n1.5 press red\n", 0, nullptr},
    {"the won level's panel", 3, "0.5 press start\n", 1.0, [](engine::World&) { Decide(true); }},
    {"the lost level's panel", 3, "0.5 press start\n", 1.0, [](engine::World&) { Decide(false); }},
    {"the save notice", 2, "0.5 press start\n", 1.0,
     [](engine::World&) {
         for (engine::GameObject* notice : Named("SaveNoticeBackdrop")) notice->SetActive(true);
     }},
};

// Draws the level as it stands and measures every text seen whole in the picture.
void InterfaceContrast::MeasureEveryText(const std::string& moment, glm::ivec2 screen,
                                         const engine::Transform* within) {
    TakeAt(player->elapsed(), screen);
    engine::test::DumpPicture(picture, "contrast " + moment + " " + std::to_string(screen.x));
    int measured = 0;
    for (const auto& object : player->world().objects()) {
        const engine::Text* text = object->GetComponent<engine::Text>();
        if (!text || !SeenWhole(*text) || (within && !object->transform().IsChildOf(*within))) continue;
        const float ratio = RingContrast(picture, *text, engine::TextScreenRect(*text), Reach(*text));
        EXPECT_GE(ratio, 4.5f) << "\"" << text->text << "\" (" << object->name << ")";
        std::printf("contrast %s, %d x %d: \"%s\" %.2f : 1\n", moment.c_str(), screen.x, screen.y, text->text.c_str(),
                    static_cast<double>(ratio));
        ++measured;
    }
    EXPECT_GT(measured, 0);
}

// Every text and label seen at each of these moments, on a phone's screen and a tablet's, stands off what lies round
// its glyphs by 4.5 : 1 at least. The figures are printed for the record.
TEST_F(InterfaceContrast, EveryTextAndLabelStandsOffWhatLiesRoundItsGlyphs) {
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1536, 2048)})
        for (const Moment& moment : kMoments) {
            SCOPED_TRACE(std::string(moment.name) + " at " + std::to_string(screen.x) + " x " +
                         std::to_string(screen.y));
            if (!Begin(moment.level, moment.timeline, screen)) GTEST_SKIP() << kNoContext;
            if (moment.at > 0) {
                player->PlayTo(moment.at);
                if (moment.then) moment.then(player->world());
                player->PlayTo(moment.at + kPastTheFades);
            } else {
                // Until a kill's money label is up and still whole.
                auto labelUp = [] {
                    for (engine::GameObject* label : Named("Text"))
                        if (label->transform().parent() &&
                            label->transform().parent()->gameObject().name == "Income Label" &&
                            label->GetComponent<engine::Text>()->color.a > kWhole)
                            return true;
                    return false;
                };
                for (double t = 2; t < 40 && !labelUp(); t += 1.0 / 60) player->PlayTo(t);
                ASSERT_TRUE(labelUp()) << "no kill seen";
            }
            MeasureEveryText(moment.name, screen);
        }
    // The windowed game's quit question, over a level.
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1536, 2048)}) {
        SCOPED_TRACE("the quit question at " + std::to_string(screen.x));
        if (!Begin(2, "0.5 press start\n", screen)) GTEST_SKIP() << kNoContext;
        player->PlayTo(1);
        AppOverlay overlay(player->world(), false);
        overlay.RequestQuit();
        player->PlayTo(1.1);
        // The level's own texts lie under its shade.
        MeasureEveryText("the quit question", screen, &overlay.canvas()->transform());
    }
}

}  // namespace
}  // namespace app::test
