/*
 * Writes leveled messages to stderr and, while a capture is on, stores them in a list as well. The
 * threshold and the capture are function-local statics, so they exist from their first use,
 * whichever code logs first.
 */
#include "platform/core/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

LogLevel LevelFromEnvironment() {
    const char* value = std::getenv("HUEWARD_LOG");
    if (!value) return LogLevel::Info;
    struct Name { const char* text; LogLevel level; };
    static constexpr Name names[] = {{"quiet", LogLevel::Quiet}, {"error", LogLevel::Error},
                                     {"warn", LogLevel::Warn},   {"info", LogLevel::Info},
                                     {"debug", LogLevel::Debug}};
    for (const Name& n : names)
        if (std::strcmp(value, n.text) == 0) return n.level;
    return LogLevel::Info;
}

// The environment is read once, on the first call; a later SetLevel overwrites what it gave.
LogLevel& Threshold() {
    static LogLevel level = LevelFromEnvironment();
    return level;
}

struct Capture {
    bool on = false;
    std::vector<std::string> lines;
};
Capture& TheCapture() {
    static Capture capture;
    return capture;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Quiet: break;
    }
    return "";
}

}  // namespace

void Log::SetLevel(LogLevel level) { Threshold() = level; }
LogLevel Log::Level() { return Threshold(); }
// Relies on the order of LogLevel, from Debug up to Quiet. With the threshold at Quiet nothing
// passes, as Quiet itself is refused as a message level.
bool Log::Enabled(LogLevel level) { return level != LogLevel::Quiet && level >= Threshold(); }
bool Log::Capturing() { return TheCapture().on; }

void Log::Write(LogLevel level, std::string_view message) {
    // Stored before the threshold check, so a capture also gets messages that stderr does not.
    if (TheCapture().on) TheCapture().lines.emplace_back(message);
    if (!Enabled(level)) return;
    // A string_view need not end in a zero byte, hence the explicit length.
    std::fprintf(stderr, "hueward: %s: %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::StartCapture() {
    TheCapture().on = true;
    TheCapture().lines.clear();
}

std::vector<std::string> Log::StopCapture() {
    TheCapture().on = false;
    return std::move(TheCapture().lines);
}

}  // namespace engine
