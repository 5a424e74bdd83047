/*
 * Runs the node devserver as a child process and talks to it in lines: it announces its settings
 * file and readiness, then answers each control command with a "CTL " line. The constructor must
 * see both announcements before the settings are read.
 */
#include "tests/server/manager/DevServer.h"

#include <fstream>
#include <iterator>
#include <thread>

namespace Emberlode::Testing {

DevServer::DevServer() {
    process_ = std::make_unique<Engine::Testing::PeerProcess>(
        std::vector<std::string>{"node", (Engine::Testing::DevServerDir() / "devserver.js").string(), "--out",
                                 dir_.path().string(), "--control", "stdin"});
    const std::optional<std::string> file = process_->WaitForLine("SETTINGS ", std::chrono::seconds(30));
    // Returning here leaves settings_ empty, so Started() is false and Settings() must not be
    // called.
    if (!file || !process_->WaitForLine("READY", std::chrono::seconds(30)))
        return;
    std::ifstream settings(file->substr(9), std::ios::binary);
    if (settings)
        settings_ = Brennic::Server::DeploymentSettings::Parse(
            std::string(std::istreambuf_iterator<char>(settings), std::istreambuf_iterator<char>()));
}

std::string DevServer::StoreSigningKey() const {
    std::ifstream key(dir_.path() / "store-signing-key.pem", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(key), std::istreambuf_iterator<char>());
}

std::string DevServer::Control(std::string_view command) {
    // Counted before the command goes out: with 2 answers so far, the wait is for a third, found
    // at index 2.
    const size_t answered = process_->CountLines("CTL ");
    if (!process_->WriteLine(command) || !process_->WaitForCount("CTL ", answered + 1))
        return "";
    const std::vector<std::string> answers = Lines({"CTL "});
    return answers.size() > answered ? answers[answered].substr(4) : "";
}

std::vector<std::string> DevServer::Lines(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (const std::string& line : process_->Lines()) {
        for (const std::string& prefix : prefixes) {
            if (line.starts_with(prefix)) {
                out.push_back(line);
                // Without this, a line that fits two prefixes would be listed twice.
                break;
            }
        }
    }
    return out;
}

}  // namespace Emberlode::Testing
