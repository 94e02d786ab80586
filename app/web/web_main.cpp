// The browser page's program: the windowed game's frame under the browser's main loop, on a WebGL 2 canvas, with
// the settings on localStorage, sound through Web Audio and the switches from the page's address. Each frame it
// tells the page the level, money, outcome, frame count and game time, and where on the screen the build spots, the
// standing turrets and the pressable build and raze buttons are (the page's read-only state for its tests).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/play/play_loop.hpp"
#include "app/web/address_switches.hpp"
#include "content/content.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/build_turret.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/backend/openal/openal_mixer.hpp"
#include "platform/backend/web/local_storage_store.hpp"
#include "platform/backend/web/web_vibration.hpp"
#include "platform/backend/web/web_window.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/storage.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

// The address's search part, whole: its length in UTF-8 bytes, then its text.
EM_JS(int, hueward_address_query_length, (), { return lengthBytesUTF8(location.search); });
EM_JS(void, hueward_address_query, (char* out, int size), { stringToUTF8(location.search, out, size); });

// A sentence for the player, shown on the page for a while (a switch of the address not taken).
EM_JS(void, hueward_page_notice, (const char* text), {
    if (Module.onNotice) Module.onNotice(UTF8ToString(text));
});

EM_JS(void, hueward_page_failed, (const char* reason), {
    if (Module.onFailure) Module.onFailure(UTF8ToString(reason));
});

// points: x, y pairs in screen pixels (origin bottom-left), NaN where there is nothing: the spots, then the turret
// slots, then the buttons in kTapButtons' order, then the tips of the tutorial's shown hands.
EM_JS(void, hueward_publish_state, (int level, int money, int outcome, double frames, double seconds,
                                    const float* points, int spots, int turrets), {
    if (!Module.onState) return;
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    const scale = canvas.clientWidth / canvas.width;
    const point = (i) => {
        const x = HEAPF32[(points >> 2) + 2 * i];
        const y = HEAPF32[(points >> 2) + 2 * i + 1];
        return Number.isNaN(x) ? null : {x: box.left + x * scale, y: box.top + (canvas.height - y) * scale};
    };
    const buttons = {};
    const names = ["red", "purple", "green", "close", "raze", "start", "skip", "settings", "sound"];
    names.forEach((name, i) => {
        const at = point(spots + turrets + i);
        if (at) buttons[name] = at;
    });
    const hands = Array.from({length: 3}, (_, i) => point(spots + turrets + names.length + i));
    Module.onState({level, money, outcome: outcome > 0 ? "won" : outcome < 0 ? "lost" : "none", frames, seconds,
                    spots: Array.from({length: spots}, (_, i) => point(i)),
                    turrets: Array.from({length: turrets}, (_, i) => point(spots + i)), buttons, hands});
});

namespace {

struct WebGame {
    engine::World world;
    engine::WebWindow window{world};
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<app::PlayLoop> loop;
    std::vector<float> tapPoints;
};

constexpr std::string_view kSpotPrefix = "BuildSpot ";
constexpr const char* kTapButtons[] = {"RedButton",  "PurpleButton", "GreenButton",    "CloseButton", "RazeButton",
                                       "StartButton", "SkipButton",   "SettingsButton", "SoundButton"};
constexpr const char* kHands[] = {"Hand0", "Hand1", "Hand2"};
constexpr float kNothing = std::numeric_limits<float>::quiet_NaN();

// Where a test would tap: the shown build spots by layout index, the standing turrets by slot, the pressable
// buttons; and where the shown hands point. Returns the spot count; points holds x, y pairs.
int TapPoints(engine::World& world, std::vector<float>& points) {
    points.clear();
    const engine::Camera* camera = engine::Camera::main();
    auto add = [&](std::size_t i, glm::vec2 at) {
        if (points.size() < 2 * (i + 1)) points.resize(2 * (i + 1), kNothing);
        points[2 * i] = at.x;
        points[2 * i + 1] = at.y;
    };
    auto onScreen = [&](const engine::GameObject& object) {
        return glm::vec2(camera->WorldToScreenPoint(object.transform().position()));
    };
    std::size_t spots = 0;
    for (const auto& object : world.objects()) {
        if (!object->name.starts_with(kSpotPrefix)) continue;
        const std::size_t i = std::stoul(object->name.substr(kSpotPrefix.size()));
        spots = std::max(spots, i + 1);
        if (camera && object->activeInHierarchy()) add(i, onScreen(*object));
    }
    points.resize(2 * spots, kNothing);
    const BuildTurret* build = BuildTurret::instance.get();
    const std::size_t slots = build ? build->rayTarget.size() : 0;
    for (std::size_t slot = 0; slot < slots; ++slot)
        if (const engine::GameObject* selection = build->rayTarget[slot].get(); camera && selection)
            add(spots + slot, onScreen(*selection));
    points.resize(2 * (spots + slots), kNothing);
    engine::UiSystem& ui = world.Get<engine::UiSystem>();
    for (std::size_t b = 0; b < std::size(kTapButtons); ++b) {
        points.push_back(kNothing);
        points.push_back(kNothing);
        const engine::GameObject* object = engine::FindByName(kTapButtons[b]);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button && ui.WhyNotPressable(*button).empty())
            add(spots + slots + b, object->GetComponent<engine::RectTransform>()->screenCentre());
    }
    for (const char* name : kHands) {
        points.push_back(kNothing);
        points.push_back(kNothing);
        if (const engine::GameObject* hand = engine::FindByName(name))
            add(points.size() / 2 - 1, glm::vec2(hand->transform().position()));
    }
    return static_cast<int>(spots);
}

// 1 won, -1 lost, 0 undecided.
int Outcome() {
    const LevelManager* level = LevelManager::instance.get();
    if (!level) return 0;
    if (level->isFail) return -1;
    return level->isOver ? 1 : 0;
}

void Frame(void* userData) {
    WebGame& game = *static_cast<WebGame*>(userData);
    const bool away = game.window.paused() || game.window.TakeWasHidden();
    game.loop->Frame(app::SteadySeconds(), away);
    const GameManager* manager = GameManager::instance.get();
    const int spots = TapPoints(game.world, game.tapPoints);
    const int turrets = static_cast<int>(game.tapPoints.size() / 2) - spots -
                        static_cast<int>(std::size(kTapButtons) + std::size(kHands));
    hueward_publish_state(manager ? manager->level : 0, manager ? manager->money : 0, Outcome(),
                          static_cast<double>(game.world.clock().frameCount), game.world.clock().time,
                          game.tapPoints.data(), spots, turrets);
}

// The switches of the page's address, with what was refused said on the page.
content::ContentOptions AddressOptions() {
    std::string query(static_cast<std::size_t>(hueward_address_query_length()) + 1, '\0');
    hueward_address_query(query.data(), static_cast<int>(query.size()));
    query.pop_back();
    app::AddressSwitches read = app::ReadAddressSwitches(query);
    for (const std::string& sentence : read.refused) hueward_page_notice(sentence.c_str());
    return read.options;
}

}  // namespace

int main() {
    // The game lives as long as the page: the browser's main loop calls it until the page goes.
    auto* game = new WebGame;
    if (!game->window.isOpen()) {
        hueward_page_failed("no WebGL 2");
        return 1;
    }
    game->renderer = std::make_unique<engine::GlRenderer>();
    if (!game->renderer->isReady()) {
        hueward_page_failed("the shaders did not build");
        return 1;
    }
    engine::Storage::SetStore(game->world, std::make_unique<engine::LocalStorageStore>(DataManager::StoredRanges()));
    engine::InstallWebVibration(game->world);
    if (std::unique_ptr<engine::OpenAlMixer> mixer = engine::OpenAlMixer::Open())
        game->world.Get<engine::AudioSystem>().SetMixer(std::move(mixer));

    content::RegisterContent(game->world, AddressOptions());
    game->world.LoadSceneNow(0);
    game->loop = std::make_unique<app::PlayLoop>(game->world, game->window, *game->renderer, false);
    emscripten_set_main_loop_arg(Frame, game, 0, EM_TRUE);
    return 0;
}
