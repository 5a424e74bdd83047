/*
 * Writes log lines one at a time, each to the innermost live capture if there is one, and to
 * standard error unless that capture has echo off. Captures form a chain through outer_ with
 * gCapture at its head: the constructor pushes, the destructor unlinks. gLogMutex guards the chain
 * and each capture's mutex_ its lines; Write takes them in that order.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {
std::mutex gLogMutex;
Log::Capture* gCapture = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(gLogMutex);
    bool echo = true;
    if (gCapture) {
        // Lines, Contains, Count and Clear take only this mutex, so holding gLogMutex alone would
        // not keep them off lines_.
        std::lock_guard captureLock(gCapture->mutex_);
        gCapture->lines_.push_back({level, std::string(message)});
        echo = gCapture->echo_;
    }
    if (echo) {
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}

Log::Capture::Capture(bool echo) : echo_(echo) {
    std::lock_guard lock(gLogMutex);
    outer_ = gCapture;
    gCapture = this;
}

Log::Capture::~Capture() {
    // Captures may end in any order: unlink this one wherever it stands in the chain.
    std::lock_guard lock(gLogMutex);
    if (gCapture == this) {
        gCapture = outer_;
        return;
    }
    // If A, B and C were opened in turn and B ends first, C stays the head and its outer_ becomes
    // A.
    for (Capture* c = gCapture; c; c = c->outer_) {
        if (c->outer_ == this) {
            c->outer_ = outer_;
            return;
        }
    }
}

std::vector<std::string> Log::Capture::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_)
        out.push_back(line.text);
    return out;
}

bool Log::Capture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

size_t Log::Capture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.level == level; }));
}

void Log::Capture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// The line is logged first because abort ends the process without unwinding the stack.
void AssertionFailed(const char* condition, std::string_view message, const char* file, int line) {
    Log::Error(std::string("assertion failed: ") + condition + " (" + std::string(message) + ") at " + file +
               ":" + std::to_string(line));
    std::abort();
}

}  // namespace Engine
