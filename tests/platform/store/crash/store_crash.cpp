// Kills a saving store at random moments and checks what the disk holds after each kill.
//
//   store_crash --trials N [--folder DIR] [--seed S] [--max-delay-us U]
//
// Each trial forks a child that opens the store in DIR and saves in a loop, the values of save n being
// level n, money 2n, sound n % 2, vibration n % 3 (so that a torn or mixed file shows); after each save that
// returned it tells the parent n through a pipe. The parent kills it with SIGKILL after a random delay, then
// opens the store as the game would: it must read back exactly the values of the last save the child finished,
// or of the one it was making, with no fall-back to the backup. The trials follow one another in the same
// folder, so that whatever a kill leaves behind meets the next child's saves.
// Prints the figures; exits 1 when a trial failed, 2 on a bad option.
#include "platform/core/log.hpp"
#include "platform/store/file_store.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::FileStore;

struct Values {
    int level, money, sound, vibration;
    bool operator==(const Values&) const = default;
};
Values ValuesOf(int n) { return {n, 2 * n, n % 2, n % 3}; }
Values Read(const FileStore& store) {
    return {store.GetInt("level", 0), store.GetInt("money", 0), store.GetInt("sound", 0), store.GetInt("vibration", 0)};
}

[[noreturn]] void Saver(const fs::path& folder, int first, int pipeOut) {
    engine::Log::SetLevel(engine::LogLevel::Quiet);
    FileStore store(folder);
    const int ready = first - 1;
    if (::write(pipeOut, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) _exit(4);
    for (int n = first;; ++n) {
        const Values v = ValuesOf(n);
        store.SetInt("level", v.level);
        store.SetInt("money", v.money);
        store.SetInt("sound", v.sound);
        store.SetInt("vibration", v.vibration);
        if (!store.Save()) _exit(3);
        if (::write(pipeOut, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

// What one save takes on this disk, from a few made first.
long MeanSaveMicroseconds(const fs::path& folder) {
    constexpr int kSaves = 20;
    FileStore store(folder);
    const auto started = std::chrono::steady_clock::now();
    for (int n = 1; n <= kSaves; ++n) {
        store.SetInt("level", n);
        store.Save();
    }
    const auto took = std::chrono::steady_clock::now() - started;
    fs::remove_all(folder);
    return std::max<long>(1, std::chrono::duration_cast<std::chrono::microseconds>(took).count() / kSaves);
}

struct Options {
    long trials = 100;
    fs::path folder;
    unsigned seed = 1;
    long maxDelayUs = 0;  ///< 0: twice a save's mean time, measured first
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        const bool whole = !value.empty() && *end == '\0' && number > 0;
        if (name == "--trials" && whole) options.trials = number;
        else if (name == "--seed" && whole) options.seed = static_cast<unsigned>(number);
        else if (name == "--max-delay-us" && whole) options.maxDelayUs = number;
        else if (name == "--folder") options.folder = value;
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: store_crash --trials N [--folder DIR] [--seed S] [--max-delay-us U]\n";
        return 2;
    }
    // Only what the checks capture counts; the store's own lines would drown the figures.
    engine::Log::SetLevel(engine::LogLevel::Quiet);
    const bool ownFolder = options.folder.empty();
    if (ownFolder) options.folder = fs::temp_directory_path() / ("hueward-store-crash-" + std::to_string(::getpid()));
    fs::remove_all(options.folder);
    fs::create_directories(options.folder);

    if (options.maxDelayUs == 0) options.maxDelayUs = 2 * MeanSaveMicroseconds(options.folder / "calibration");
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<long> delay(0, options.maxDelayUs);
    const auto started = std::chrono::steady_clock::now();
    long failures = 0, finishedSaves = 0, inFlightKept = 0;
    int last = 0;  // the values the store holds before the trial
    for (long trial = 1; trial <= options.trials; ++trial) {
        int channel[2];
        if (::pipe(channel) != 0) {
            std::perror("store_crash: pipe");
            return 1;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("store_crash: fork");
            return 1;
        }
        if (child == 0) {
            ::close(channel[0]);
            Saver(options.folder, last + 1, channel[1]);
        }
        ::close(channel[1]);
        // The kill falls at a random moment of the saving loop, after the store was opened.
        int ready = 0;
        if (::read(channel[0], &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready))
            std::cerr << "store_crash: trial " << trial << ": the saver did not start\n";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int finished = last;
        for (int n = 0; ::read(channel[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) {
            finished = n;
            ++finishedSaves;
        }
        ::close(channel[0]);

        engine::Log::StartCapture();
        const FileStore store(options.folder);
        const std::vector<std::string> log = engine::Log::StopCapture();
        const Values read = Read(store);
        std::string fault;
        if (!WIFSIGNALED(status)) fault = "the saver stopped by itself (status " + std::to_string(status) + ")";
        else if (const auto fallBack = std::find_if(log.begin(), log.end(), [](const std::string& line) {
                     return line.find("last good copy") != std::string::npos;
                 });
                 fallBack != log.end())
            fault = "reading fell back: " + *fallBack;
        else if (read == ValuesOf(finished)) last = finished;
        else if (read == ValuesOf(finished + 1)) last = finished + 1, ++inFlightKept;
        else
            fault = "read level " + std::to_string(read.level) + " money " + std::to_string(read.money) +
                    ", expected the values of save " + std::to_string(finished) + " or " +
                    std::to_string(finished + 1);
        if (!fault.empty()) {
            ++failures;
            std::cerr << "store_crash: trial " << trial << ": " << fault << "\n";
            // Go on from whatever the store holds, so that one fault does not fail every later trial.
            last = std::max(read.level, finished + 1);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("store_crash: %ld trials, %ld failures, %ld saves finished before the kills, "
                "%ld kills kept the save in flight, kills within %ld us, %.1f s\n",
                options.trials, failures, finishedSaves, inFlightKept, options.maxDelayUs, seconds);
    if (ownFolder) fs::remove_all(options.folder);
    return failures == 0 ? 0 : 1;
}
