#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: plain lines on standard error, which a test may capture instead.
// Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Records every line written while it lives (the innermost live capture wins, whatever order
    // captures end in); lines still go to standard error when `echo` is set.
    class Capture {
    public:
        explicit Capture(bool echo = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> Lines() const;
        bool Contains(std::string_view fragment) const;
        size_t Count(LogLevel level) const;
        void Clear();

    private:
        friend class Log;
        struct Line {
            LogLevel level;
            std::string text;
        };
        mutable std::mutex mutex_;
        std::vector<Line> lines_;
        Capture* outer_;
        bool echo_;
    };
};

// Checks an invariant of our own code: logs and aborts in debug builds, does nothing in release.
#ifdef NDEBUG
#define ENGINE_ASSERT(cond, message) ((void)0)
#else
#define ENGINE_ASSERT(cond, message) \
    ((cond) ? (void)0 : ::Engine::AssertionFailed(#cond, message, __FILE__, __LINE__))
#endif
[[noreturn]] void AssertionFailed(const char* condition, std::string_view message, const char* file,
                                  int line);

}  // namespace Engine
