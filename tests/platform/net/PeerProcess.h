#pragma once

#include <sys/types.h>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine::Testing {

// A peer program a network test starts (a Node.js server, openssl): its standard output is read
// line by line on a thread of its own, and it is stopped when the object goes (its standard input
// is closed, then it is terminated and reaped).
class PeerProcess {
public:
    explicit PeerProcess(std::vector<std::string> argv);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Writes `line` and a newline to the program's standard input; false when it cannot be written.
    bool WriteLine(std::string_view line);
    // The first line (counting from the start) that begins with `prefix`, waiting up to `timeout`.
    std::optional<std::string> WaitForLine(std::string_view prefix,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // How many lines so far begin with `prefix`.
    size_t CountLines(std::string_view prefix) const;
    // Waits up to `timeout` until at least `count` lines begin with `prefix`; true when they do.
    bool WaitForCount(std::string_view prefix, size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::vector<std::string> Lines() const;

private:
    void ReadOutput(int fd);
    size_t CountLocked(std::string_view prefix) const;

    pid_t pid_ = -1;
    int stdinFd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool ended_ = false;
};

// Where the Node.js peers and their packages live.
std::filesystem::path DevServerDir();
// Whether `npm ci` has installed the local servers' packages.
bool DevServerPackagesInstalled();

// A self-signed RSA-2048 certificate for 127.0.0.1, made with openssl in `dir`.
struct TestCertificate {
    std::filesystem::path keyFile;
    std::filesystem::path certFile;
    // The certificate's public key as the client pins it: lowercase hexadecimal of the RSA public
    // key's DER, as openssl writes it.
    std::string publicKeyHex;
};
TestCertificate MakeTestCertificate(const std::filesystem::path& dir, const std::string& name);

}  // namespace Engine::Testing
