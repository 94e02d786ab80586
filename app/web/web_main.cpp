// The browser page's program: the windowed game's frame under the browser's main loop, on a WebGL 2 canvas, with
// the settings on localStorage, sound through Web Audio and the switches from the page's address. Each frame it
// tells the page the level, money, outcome and frame count (the page's read-only state for its tests).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <memory>

#include "app/play/play_loop.hpp"
#include "app/web/address_switches.hpp"
#include "content/content.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/backend/openal/openal_mixer.hpp"
#include "platform/backend/web/local_storage_store.hpp"
#include "platform/backend/web/web_vibration.hpp"
#include "platform/backend/web/web_window.hpp"
#include "platform/core/world.hpp"
#include "platform/store/storage.hpp"

EM_JS(void, hueward_address_query, (char* out, int size), { stringToUTF8(location.search, out, size); });

EM_JS(void, hueward_page_failed, (const char* reason), {
    if (Module.onFailure) Module.onFailure(UTF8ToString(reason));
});

EM_JS(void, hueward_publish_state, (int level, int money, int outcome, double frames), {
    if (Module.onState) Module.onState(level, money, outcome > 0 ? "won" : outcome < 0 ? "lost" : "none", frames);
});

namespace {

struct WebGame {
    engine::World world;
    engine::WebWindow window{world};
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<app::PlayLoop> loop;
};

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
    hueward_publish_state(manager ? manager->level : 0, manager ? manager->money : 0, Outcome(),
                          static_cast<double>(game.world.clock().frameCount));
}

}  // namespace

int main() {
    std::array<char, 512> query{};
    hueward_address_query(query.data(), static_cast<int>(query.size()));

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
    engine::Storage::SetStore(game->world, std::make_unique<engine::LocalStorageStore>());
    engine::InstallWebVibration(game->world);
    if (std::unique_ptr<engine::OpenAlMixer> mixer = engine::OpenAlMixer::Open())
        game->world.Get<engine::AudioSystem>().SetMixer(std::move(mixer));

    content::RegisterContent(game->world, app::ReadAddressSwitches(query.data()));
    game->world.LoadSceneNow(0);
    game->loop = std::make_unique<app::PlayLoop>(game->world, game->window, *game->renderer, false);
    emscripten_set_main_loop_arg(Frame, game, 0, EM_TRUE);
    return 0;
}
