/*
 * Runs the built program as a child process on a scripted timeline of presses, then checks its
 * exit status, its warnings and the settings left on disk. Each test has its own SimFolder, which
 * must outlive the checks because its destructor deletes the data.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/file_store.hpp"

namespace {

namespace fs = std::filesystem;

// A player's data folder and timeline of its own, removed afterwards.
struct SimFolder {
    // The process id keeps test processes running side by side apart. Two SimFolders alive in one
    // process would share a path, and the second would wipe the first.
    SimFolder() : root(fs::temp_directory_path() / ("hueward-settings-sim-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    ~SimFolder() { fs::remove_all(root); }

    // Runs `hueward sim` over timeline; returns the exit status and keeps the warnings in errors.
    int Run(const std::string& timeline) {
        // The temporary stream closes at the end of this statement, so the timeline is fully
        // written before the program reads it.
        std::ofstream(root / "timeline.txt") << timeline;
        const std::string command = "HUEWARD_LOG=warn " + std::string(HUEWARD_PROGRAM) + " sim --level 2 --until 3" +
                                    " --data-dir " + (root / "data").string() + " --input " +
                                    (root / "timeline.txt").string() + " >/dev/null 2>" + (root / "err.txt").string();
        const int status = std::system(command.c_str());
        std::ifstream in(root / "err.txt");
        std::ostringstream text;
        text << in.rdbuf();
        errors = text.str();
        // Exit statuses run from 0 to 255, so -1 cannot be mistaken for one.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Reads the file afresh with 1 as fallback: a 0 must have been stored, while a 1 may also mean
    // that nothing was.
    int Stored(const char* key) const { return engine::FileStore(root / "data").GetInt(key, 1); }

    fs::path root;
    std::string errors;
};

TEST(SettingsThroughTheSim, TheTogglesStoreTheirSettingsInThePlayersFile) {
    SimFolder folder;
    // The gear is pressed at 0.2 and the first toggle at 1.2, which leaves the 0.75 s tween time
    // to finish.
    ASSERT_EQ(folder.Run("0.2 press settings\n"
                         "1.2 press sound\n"
                         "1.3 press vibration\n"),
              0)
        << folder.errors;
    EXPECT_EQ(folder.errors.find("not pressed"), std::string::npos) << folder.errors;
    EXPECT_TRUE(fs::exists(folder.root / "data" / "settings.json"));
    EXPECT_EQ(folder.Stored("sound"), 0);
    EXPECT_EQ(folder.Stored("vibration"), 0);
}

TEST(SettingsThroughTheSim, AToggleIsRefusedWhileTheMenuIsClosed) {
    SimFolder folder;
    // A refused press is a warning, not an error: the program still exits with 0.
    ASSERT_EQ(folder.Run("0.2 press sound\n"), 0) << folder.errors;
    EXPECT_NE(folder.errors.find("press sound: not pressed"), std::string::npos) << folder.errors;
    EXPECT_EQ(folder.Stored("sound"), 1);
}

}  // namespace
