/*
 * Runs a child program with its standard input and output on pipes, so that tests can talk to it
 * line by line. The constructor spawns the child and starts a thread that splits its output into
 * lines_; the waiting and counting methods search that list under mutex_ and are woken through
 * changed_. Lines are kept once read, so a wait also finds those that came before it began. The
 * end of the output sets ended_, which releases the waiters early. The remaining functions find
 * the Node.js servers and make a certificate by running openssl.
 */
#include "tests/platform/net/PeerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace Engine::Testing {

PeerProcess::PeerProcess(std::vector<std::string> argv) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the pipe ends out of spawned programs, apart from the copies dup2 makes
    // below. A child that inherited the write end of its own input would never see it end.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (std::string& arg : argv)
        args.push_back(arg.data());
    // The argument array must end in a null pointer. Its entries point into argv, which lives
    // until the constructor returns.
    args.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends: while it held fromChild[1], read() would never report
    // the end of the output and the destructor's join would hang.
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) {
        // The destructor does not run when a constructor throws, so the two remaining ends are
        // closed here.
        pid_ = -1;
        close(toChild[1]);
        close(fromChild[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    stdinFd_ = toChild[1];
    // The thread takes over this descriptor and closes it in ReadOutput.
    reader_ = std::thread([this, fd = fromChild[0]] { ReadOutput(fd); });
}

PeerProcess::~PeerProcess() {
    if (stdinFd_ >= 0)
        close(stdinFd_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // Joined last: the reader leaves its loop when the output pipe closes, which the child's end
    // brings about. Joining before the kill could wait on a program that is still running.
    if (reader_.joinable())
        reader_.join();
}

bool PeerProcess::WriteLine(std::string_view line) {
    if (stdinFd_ < 0)
        return false;
    // A program that has ended must not take the test down with it.
    static const bool ignoreBrokenPipes = (signal(SIGPIPE, SIG_IGN), true);
    (void)ignoreBrokenPipes;
    std::string text(line);
    text += '\n';
    size_t written = 0;
    // write() may take only part of the text, so each round goes on from what was accepted; an
    // interrupted call is repeated.
    while (written < text.size()) {
        const ssize_t n = write(stdinFd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

void PeerProcess::ReadOutput(int fd) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // A read can stop in the middle of a line, so the rest waits in pending: "PORT 80" and
        // then "80\nRE" give the line "PORT 8080" and leave "RE".
        pending.append(buffer, static_cast<size_t>(n));
        size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            std::lock_guard lock(mutex_);
            lines_.push_back(pending.substr(0, newline));
            pending.erase(0, newline + 1);
            changed_.notify_all();
        }
    }
    close(fd);
    // ended_ changes under the mutex, so a waiter cannot miss it between testing its condition and
    // going to sleep.
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

std::optional<std::string> PeerProcess::WaitForLine(std::string_view prefix,
                                                    std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    std::optional<std::string> found;
    // The lines are searched before ended_ is looked at, so a line that came before the program
    // ended is still found. A timeout or an end without a match leaves `found` empty.
    changed_.wait_for(lock, timeout, [&] {
        for (const std::string& line : lines_) {
            if (line.starts_with(prefix)) {
                found = line;
                return true;
            }
        }
        return ended_;
    });
    return found;
}

size_t PeerProcess::CountLines(std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    return CountLocked(prefix);
}

// The caller must hold mutex_. WaitForCount's condition runs with it held, and calling CountLines
// there would lock it twice.
size_t PeerProcess::CountLocked(std::string_view prefix) const {
    size_t count = 0;
    for (const std::string& line : lines_)
        count += line.starts_with(prefix) ? 1 : 0;
    return count;
}

bool PeerProcess::WaitForCount(std::string_view prefix, size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return ended_ || CountLocked(prefix) >= count; });
    // The wait also stops when the output ends, so the count itself decides the result.
    return CountLocked(prefix) >= count;
}

std::vector<std::string> PeerProcess::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::filesystem::path DevServerDir() {
    return std::filesystem::path(EMBERLODE_SOURCE_DIR) / "tools" / "devserver";
}

bool DevServerPackagesInstalled() {
    return std::filesystem::exists(DevServerDir() / "node_modules" / "socket.io" / "package.json") &&
           std::filesystem::exists(DevServerDir() / "node_modules" / "ws" / "package.json");
}

namespace {

void Run(const std::string& command) {
    if (std::system((command + " 2>/dev/null").c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

TestCertificate MakeTestCertificate(const std::filesystem::path& dir, const std::string& name) {
    TestCertificate made;
    made.keyFile = dir / (name + "-key.pem");
    made.certFile = dir / (name + "-cert.pem");
    const std::filesystem::path publicKey = dir / (name + "-pub.pem");
    const std::filesystem::path rsaDer = dir / (name + "-rsa.der");
    // Each command reads the file the one before it wrote: certificate, public key, then the key
    // as DER. -nodes leaves the private key unencrypted, so openssl asks for no passphrase.
    Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout " +
        Quoted(made.keyFile) + " -out " + Quoted(made.certFile));
    Run("openssl x509 -in " + Quoted(made.certFile) + " -pubkey -noout -out " + Quoted(publicKey));
    Run("openssl rsa -pubin -in " + Quoted(publicKey) + " -RSAPublicKey_out -outform DER -out " +
        Quoted(rsaDer));

    std::ifstream in(rsaDer, std::ios::binary);
    const std::string der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static constexpr char kHex[] = "0123456789abcdef";
    // The byte must be unsigned: a negative char shifted right would index outside kHex. 0x3a
    // gives '3' and then 'a'.
    for (unsigned char c : der) {
        made.publicKeyHex.push_back(kHex[c >> 4]);
        made.publicKeyHex.push_back(kHex[c & 0x0f]);
    }
    return made;
}

}  // namespace Engine::Testing
