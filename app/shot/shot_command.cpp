/*
 * Turns a moment of a played level into a PNG. The options are checked first, then the level is
 * played headless on a screen of the fitted frame size, the main camera is drawn off-screen, bars
 * are added where the frame does not fill the picture, and the file is written. The renderer works
 * on the player's world, so the player has to be made first and outlive it.
 */
#include "app/shot/shot_command.hpp"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shot/framed_picture.hpp"
#include "app/shot/level_player.hpp"
#include "app/shot/offscreen_renderer.hpp"
#include "app/timeline.hpp"
#include "content/layouts/stage.hpp"
#include "platform/core/screen_frame.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/png_writer.hpp"

namespace app {
namespace {

// A bare file name has an empty parent, meaning the current directory, and passes. The error_code
// overload makes a failed lookup count as no folder instead of throwing.
bool FolderExists(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    return folder.empty() || std::filesystem::is_directory(folder, ec);
}

}  // namespace

glm::ivec2 ShotSize(const ShotOptions& options) { return DeviceSize(options.device).value_or(options.size); }

int RunShot(const ShotOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<std::vector<TimelineAction>> timeline = ReadTimeline(options.inputFile, err);
    if (!timeline) return 2;
    if (options.outFile.empty() || !FolderExists(options.outFile)) {
        err << "hueward: --out: no folder to write " << options.outFile << " into\n";
        return 2;
    }

    // The level is played on the screen the picture shows, as a window of its size frames it.
    const glm::ivec2 size = ShotSize(options);
    const engine::ScreenFrame frame = engine::FitScreenFrame(size, content::kWidestFrame);
    LevelPlayer player(options.level, options.seed, std::move(*timeline), options.inputFile.value_or("timeline"), 60,
                       frame.size);
    // Made before the level is played, so a missing display ends the command without the cost of
    // playing.
    OffscreenRenderer renderer(player.world());
    if (!renderer.isReady()) {
        err << "hueward: shot: no display to draw with (no OpenGL ES 3.0 context could be made); set DISPLAY, or "
               "run it under xvfb-run\n";
        return 1;
    }
    player.PlayTo(options.at);
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        err << "hueward: shot: the scene has no main camera at " << options.at << " s\n";
        return 1;
    }
    engine::RenderTexture picture;
    const bool drawn = renderer.Render(*camera, frame.size, picture);
    // The camera's picture has frame.size pixels while the PNG is written at the full size, so the
    // bars must be added before writing.
    if (drawn && !frame.fillsWindow()) picture.rgba = OnBars(picture.rgba, frame, content::kFrameBarColor);
    if (!drawn || !engine::WritePng(options.outFile, size.x, size.y, picture.rgba)) {
        err << "hueward: shot: " << options.outFile << " could not be drawn or written\n";
        return 1;
    }
    out << "hueward: wrote " << options.outFile << " (" << size.x << " x " << size.y << "), level " << options.level
        << " at " << options.at << " s";
    // A pause the timeline leaves on holds game time where it stood.
    if (player.world().paused()) out << " (paused at " << std::round(player.elapsed() * 1000) / 1000 << " s)";
    out << "\n";
    return 0;
}

}  // namespace app
