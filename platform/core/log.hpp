// A small leveled log. Messages at or above the threshold go to stderr.
// HUEWARD_LOG=quiet|error|warn|info|debug sets the threshold at start (default info).
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error, Quiet };

class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool Enabled(LogLevel level);

    static void Write(LogLevel level, std::string_view message);

    // Log::Warn("no template named ", name, " at ", where);
    template <class... Args> static void Debug(const Args&... args) { Emit(LogLevel::Debug, args...); }
    template <class... Args> static void Info(const Args&... args) { Emit(LogLevel::Info, args...); }
    template <class... Args> static void Warn(const Args&... args) { Emit(LogLevel::Warn, args...); }
    template <class... Args> static void Error(const Args&... args) { Emit(LogLevel::Error, args...); }

    // Tests capture every message written meanwhile, whatever the threshold.
    static void StartCapture();
    static std::vector<std::string> StopCapture();

private:
    static bool Capturing();
    template <class... Args> static void Emit(LogLevel level, const Args&... args) {
        if (!Enabled(level) && !Capturing()) return;
        std::ostringstream out;
        (out << ... << args);
        Write(level, out.str());
    }
};

}  // namespace engine
