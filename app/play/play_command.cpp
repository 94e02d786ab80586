#include "app/play/play_command.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/play/play_loop.hpp"
#include "content/content.hpp"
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

// Plays until the player quits; the world, window and renderer go before the store is put back.
int Play(const GameOptions& options, bool showFrameStats, std::ostream& err) {
    engine::World world;
    engine::GlfwWindow window(world, GameWindow());
    if (!window.isOpen()) {
        err << "hueward: no window could be opened (no display, or no OpenGL ES 3.0); `hueward sim` plays "
               "headless\n";
        return 1;
    }
    engine::GlRenderer renderer;
    if (!renderer.isReady()) {
        err << "hueward: the renderer's shaders did not build on this GPU\n";
        return 1;
    }
    const std::optional<std::filesystem::path> folder =
        options.dataDirectory ? std::optional<std::filesystem::path>(*options.dataDirectory) : std::nullopt;
    engine::Storage::SetStore(std::make_unique<engine::FileStore>(folder));
    if (std::unique_ptr<engine::OpenAlMixer> mixer = OpenMixerQuietly())
        world.Get<engine::AudioSystem>().SetMixer(std::move(mixer));

    content::RegisterContent(world, options.content);
    world.LoadSceneNow(0);
    PlayLoop loop(world, window, renderer, showFrameStats);
    while (loop.Frame())
        if (loop.resting()) std::this_thread::sleep_for(kAwayRest);
    return 0;
}

}  // namespace

int RunPlay(const GameOptions& options, bool showFrameStats, std::ostream&, std::ostream& err) {
    if (!DataDirectoryUsable(options, err)) return 2;
    const int status = Play(options, showFrameStats, err);
    engine::Storage::SetStore(nullptr);
    return status;
}

}  // namespace app
