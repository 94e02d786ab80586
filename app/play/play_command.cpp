#include "app/play/play_command.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/play/play_loop.hpp"
#include "app/play/startup_timer.hpp"
#include "content/content.hpp"
#include "content/layouts/stage.hpp"
#include "content/sounds/sound_table.hpp"
#include "game/flow/data_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/backend/gl/glfw_window.hpp"
#include "platform/backend/openal/openal_mixer.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/store/file_store.hpp"
#include "platform/store/storage.hpp"

namespace app {
namespace {

// How long the desktop loop rests between frames while the window is away (a minimised window swaps without
// waiting for the display).
constexpr auto kAwayRest = std::chrono::milliseconds(30);

engine::WindowOptions GameWindow() {
    engine::WindowOptions options;
    options.size = {540, 960};
    options.title = "Hueward";
    options.widestAspect = content::kWidestFrame;
    return options;
}

// The sound libraries write screens of complaints to stderr while they look for a device that is not there;
// the player gets one line instead.
std::unique_ptr<engine::OpenAlMixer> OpenMixerQuietly() {
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (kept >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    std::unique_ptr<engine::OpenAlMixer> mixer = engine::OpenAlMixer::Open();
    std::fflush(stderr);
    if (kept >= 0) {
        dup2(kept, STDERR_FILENO);
        close(kept);
    }
    if (nowhere >= 0) close(nowhere);
    if (!mixer) engine::Log::Info("no sound device: the game runs silent");
    return mixer;
}

// Ends a stage of the start-up when it is being measured.
void Mark(std::optional<StartupTimer>& timer, const char* stage, StartupShare share) {
    if (timer) timer->Mark(stage, share, SteadySeconds());
}

// Plays until the player quits; the world, window and renderer go before the store is put back. When measuring
// the start-up it stops at the first presented frame instead and writes the stages to out.
int Play(const GameOptions& options, const PlayFlags& flags, std::ostream& out, std::ostream& err) {
    std::optional<StartupTimer> timer;
    if (flags.measureStartup) timer.emplace(ProcessStartSeconds());
    Mark(timer, "command line", StartupShare::Own);
    engine::World world;
    engine::GlfwWindow window(world, GameWindow());
    if (!window.isOpen()) {
        err << "hueward: no window could be opened (no display, or no OpenGL ES 3.0); `hueward sim` plays "
               "headless\n";
        return 1;
    }
    Mark(timer, "window and GL context", StartupShare::Driver);
    engine::GlRenderer renderer;
    if (!renderer.isReady()) {
        err << "hueward: the renderer's shaders did not build on this GPU\n";
        return 1;
    }
    renderer.barColor = content::kFrameBarColor;
    Mark(timer, "shader compile", StartupShare::Own);
    const std::optional<std::filesystem::path> folder =
        options.dataDirectory ? std::optional<std::filesystem::path>(*options.dataDirectory) : std::nullopt;
    engine::Storage::SetStore(
        std::make_unique<engine::FileStore>(folder, engine::StoreFileCalls::System(), DataManager::StoredRanges()));
    Mark(timer, "settings", StartupShare::Own);
    if (std::unique_ptr<engine::OpenAlMixer> mixer = OpenMixerQuietly())
        world.Get<engine::AudioSystem>().SetMixer(std::move(mixer));
    Mark(timer, "sound device", StartupShare::Driver);

    std::vector<Sound> sounds = content::LoadSoundTable();
    Mark(timer, "sound synthesis", StartupShare::Own);
    content::RegisterContent(world, options.content, std::move(sounds));
    world.LoadSceneNow(0);
    PlayLoop loop(world, window, renderer, flags.showFrameStats);
    Mark(timer, "scene build", StartupShare::Own);
    if (timer) {
        loop.Draw(SteadySeconds(), window.paused());
        Mark(timer, "first draw", StartupShare::Own);
        window.SwapBuffers();
        Mark(timer, "present (swap)", StartupShare::Driver);
        timer->Write(out);
        return 0;
    }
    while (loop.Frame())
        if (loop.resting()) std::this_thread::sleep_for(kAwayRest);
    return 0;
}

}  // namespace

int RunPlay(const GameOptions& options, const PlayFlags& flags, std::ostream& out, std::ostream& err) {
    if (!DataDirectoryUsable(options, err)) return 2;
    const int status = Play(options, flags, out, err);
    engine::Storage::SetStore(nullptr);
    return status;
}

}  // namespace app
