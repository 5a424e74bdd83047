/*
 * Runs the development server script under node as a child process and exchanges lines of text
 * with it. The constructor needs the settings line and then the ready line before it reads the
 * settings; Control sends a command and polls the collected lines for one more answer.
 */
#include "tests/app/DevServer.h"

#include "app/Application.h"

namespace Emberlode::Testing {

DevServer::DevServer() {
    process_ = std::make_unique<Engine::Testing::PeerProcess>(
        std::vector<std::string>{"node", (Engine::Testing::DevServerDir() / "devserver.js").string(), "--out",
                                 dir_.path().string(), "--control", "stdin"});
    const std::optional<std::string> file = process_->WaitForLine("SETTINGS ", std::chrono::seconds(30));
    if (!file || !process_->WaitForLine("READY", std::chrono::seconds(30)))
        return;
    // Skips the nine characters of "SETTINGS ".
    settings_ = ReadDeploymentSettings(file->substr(9));
}

std::string DevServer::Control(std::string_view command) {
    // Counted before the command is written, so a quick answer is still noticed: after 3 answers,
    // the wait ends at 4.
    const size_t answered = process_->CountLines("OK ") + process_->CountLines("ERR ");
    if (!process_->WriteLine(command))
        return "";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<std::string> answers = Lines({"OK ", "ERR "});
        if (answers.size() > answered)
            return answers.back();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "";
}

std::vector<std::string> DevServer::Lines(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (const std::string& line : process_->Lines()) {
        for (const std::string& prefix : prefixes) {
            if (line.starts_with(prefix)) {
                out.push_back(line);
                // Keeps a line that matches two prefixes from being listed twice.
                break;
            }
        }
    }
    return out;
}

}  // namespace Emberlode::Testing
