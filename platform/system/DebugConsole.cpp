/*
 * Keeps the console's commands in a list searched by exact name, and runs typed lines against it;
 * registration keeps names unique, so the first match is the sole one.
 */
#include "platform/system/DebugConsole.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace Engine {

void DebugConsole::RegisterCommand(std::string name, std::string description, Command run) {
    auto same =
        std::find_if(commands_.begin(), commands_.end(), [&](const Entry& e) { return e.name == name; });
    // Built after the search, which still reads `name`: the move empties it of any dependable
    // value.
    Entry entry{std::move(name), std::move(description), std::move(run)};
    if (same != commands_.end())
        *same = std::move(entry);
    else
        commands_.push_back(std::move(entry));
}

bool DebugConsole::Execute(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        // The last word has no blank after it: find gives npos, which min cuts to the line's
        // length, so the loop ends.
        const size_t end = std::min(line.find(' ', start), line.size());
        words.emplace_back(line.substr(start, end - start));
        at = end;
    }
    if (words.empty())
        return false;
    auto found = std::find_if(commands_.begin(), commands_.end(),
                              [&](const Entry& e) { return e.name == words.front(); });
    // A command registered with an empty function is treated as unknown.
    if (found == commands_.end() || !found->run) {
        Log::Warning("Console: unknown command \"" + words.front() + "\"");
        return false;
    }
    // Registering can reallocate the list or replace this very entry, which would destroy the
    // function while it runs.
    const Command run = found->run;  // the command may register others
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    return Guarded([&] { return "Console command \"" + words.front() + "\""; }, [&] { run(arguments); });
}

}  // namespace Engine
