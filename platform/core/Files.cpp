/*
 * Confines file access to one root folder and replaces files whole. The constructor fixes the root
 * in two forms, normalized and with links resolved, then clears leftover temporaries; no method
 * changes either form later. A caller's path goes through Inside, which yields a target under the
 * root or an empty path that each operation has to treat as failure. WriteText passes its target
 * on to WriteAtomic, which is static and checks no boundary itself.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
// A temporary is named after its target (cut short where the folder's name limit needs it), then
// ".tmp<process id>-<counter>". Tells whether `name` is one, and whose process wrote it.
bool IsTemporary(std::string_view name, long long* process = nullptr) {
    // The last ".tmp" counts, since the target's own name may contain one. "save.json.tmp412-7"
    // yields process 412; "notes.tmp" has no dash and is an ordinary file.
    const size_t at = name.rfind(".tmp");
    if (at == std::string_view::npos)
        return false;
    const std::string_view rest = name.substr(at + 4);
    const size_t dash = rest.find('-');
    auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return false;
    if (process)
        *process = std::stoll(std::string(rest.substr(0, dash)));
    return true;
}

// The longest name the folder accepts.
size_t NameLimit(const fs::path& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 on failure or when there is no fixed limit; 255 then stands in.
    return limit > 0 ? static_cast<size_t>(limit) : 255;
}

// Whether `path` is `prefix` or below it, name by name.
bool StartsWith(const fs::path& path, const fs::path& prefix) {
    // Comparing whole names keeps "/data2" from passing as below "/data", which a plain string
    // prefix test would allow.
    auto mismatch = std::mismatch(prefix.begin(), prefix.end(), path.begin(), path.end());
    return mismatch.first == prefix.end();
}
}  // namespace

Files::Files(fs::path root) {
    std::error_code ec;
    root_ = fs::absolute(root, ec).lexically_normal();
    if (ec)
        root_ = std::move(root);
    // A trailing separator adds an empty last name, which StartsWith would then demand of every
    // path. The second test leaves a bare "/" alone.
    if (!root_.has_filename() && root_.has_relative_path())
        root_ = root_.parent_path();  // no trailing separator
    fs::create_directories(root_, ec);
    if (ec)
        Log::Error("cannot create the data folder " + root_.string() + ": " + ec.message());
    // Resolved after the folder is created, so that links in its path are followed. Contains
    // compares resolved paths, which would not match root_ if a link led to it.
    realRoot_ = fs::weakly_canonical(root_, ec);
    if (ec)
        realRoot_ = root_;
    RemoveCrashedTemporaries();
}

fs::path Files::Resolve(const fs::path& path) const {
    return Inside(path, true);
}

fs::path Files::Inside(const fs::path& path, bool followLast) const {
    // A path under the folder's own name is judged as it stands; any other absolute path is taken
    // relative to the folder ("/localSave.json").
    fs::path relative;
    if (path.is_absolute() && StartsWith(path, root_)) {
        auto part = path.begin();
        std::advance(part, std::distance(root_.begin(), root_.end()));
        for (; part != path.end(); ++part)
            relative /= *part;
    } else {
        relative = path.relative_path();
    }
    // Normalizing folds inner ".." away, so any that still climb out stand first: "a/../../x"
    // becomes "../x". Checking the first name is therefore enough.
    relative = relative.lexically_normal();
    if (!relative.empty() && *relative.begin() == "..") {
        Log::Error("refusing a path outside the data folder: " + path.string());
        return {};
    }
    fs::path target = root_;
    for (const fs::path& part : relative) {
        if (!part.empty() && part != ".")
            target /= part;
    }
    // The root returns before the link check: with followLast false that check would look at the
    // root's parent, which lies outside, and refuse it.
    if (target == root_)
        return target;
    // A symbolic link inside the folder must not lead out of it.
    std::error_code ec;
    // weakly_canonical accepts a tail that does not exist yet, so a file about to be created can
    // be checked. Without followLast only the parent is resolved, which lets Delete remove a link
    // that points outside.
    const fs::path real = fs::weakly_canonical(followLast ? target : target.parent_path(), ec);
    if (ec || !Contains(real)) {
        Log::Error("refusing a path that leads outside the data folder: " + path.string());
        return {};
    }
    return target;
}

bool Files::Contains(const fs::path& real) const {
    return StartsWith(real, realRoot_);
}

void Files::RemoveCrashedTemporaries() const {
    // Another thread of this process may be writing one right now; a crashed process is another one.
    const long long self = ::getpid();
    std::error_code ec;
    // Paths are collected first and removed afterwards, so the folders do not change under the
    // iterator.
    std::vector<fs::path> crashed;
    for (fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        long long process = 0;
        if (it->is_regular_file(ec) && IsTemporary(it->path().filename().string(), &process) &&
            process != self)
            crashed.push_back(it->path());
    }
    for (const fs::path& path : crashed) {
        fs::remove(path, ec);
        if (!ec)
            Log::Info("removed the temporary of an unfinished write: " + path.string());
    }
}

bool Files::Exists(const fs::path& path) const {
    const fs::path target = Inside(path, true);
    std::error_code ec;
    return !target.empty() && fs::exists(target, ec);
}

std::optional<std::string> Files::ReadText(const fs::path& path) const {
    const fs::path target = Inside(path, true);
    if (target.empty())
        return std::nullopt;
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // Opening a folder read-only succeeds, so the kind is checked here, on the descriptor already
    // held and not on the path again.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Log::Error("cannot read " + target.string() + ": not a file");
        return std::nullopt;
    }
    std::string content;
    // The size is only a hint to save reallocations; the loop reads until end of file, so a file
    // that grows or shrinks meanwhile is still handled.
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // The reason is taken before close, which may overwrite errno. An interrupted read
            // (EINTR) is simply retried.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            Log::Error("cannot read " + target.string() + ": " + reason);
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

bool Files::WriteText(const fs::path& path, std::string_view content) const {
    const fs::path target = Inside(path, true);
    return !target.empty() && target != root_ && WriteAtomic(target, content);
}

bool Files::Delete(const fs::path& path) const {
    // The last name is not followed, so a link is judged by the folder that holds it.
    const fs::path target = Inside(path, false);
    if (target.empty())
        return false;
    if (target == root_) {
        Log::Error("refusing to delete the data folder itself: \"" + path.string() + "\"");
        return false;
    }
    std::error_code ec;
    // A missing target removes nothing and gives false. The error test is needed as well, because
    // remove_all reports failure as the largest unsigned value, which is above zero.
    return fs::remove_all(target, ec) > 0 && !ec;
}

bool Files::CreateDirectories(const fs::path& path) const {
    const fs::path target = Inside(path, true);
    std::error_code ec;
    if (!target.empty())
        fs::create_directories(target, ec);
    // Success is judged by the error code, since create_directories returns false for a folder
    // that already exists.
    return !target.empty() && !ec;
}

std::vector<std::string> Files::List(const fs::path& folder) const {
    std::vector<std::string> names;
    const fs::path target = Inside(folder, true);
    if (target.empty())
        return names;
    std::error_code ec;
    // A missing folder sets ec at construction, so the loop never runs and the list stays empty.
    for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!IsTemporary(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view content, Durability durability) {
    // Shared by all threads, so two writes to one target at the same time get different
    // temporaries.
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    // An error here is not tested; a folder that is still missing makes the fopen below fail, and
    // that is reported.
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    const std::string suffix = ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string name = path.filename().string();
    const size_t limit = NameLimit(path.parent_path());
    // With a limit of 255 and the 9-byte suffix ".tmp412-7", a 250-byte name is cut to 246. The
    // rename still uses the full name.
    if (name.size() + suffix.size() > limit)
        name.resize(limit > suffix.size() ? limit - suffix.size() : 0);
    const fs::path temp = path.parent_path() / (name + suffix);
    {
        FILE* file = std::fopen(temp.c_str(), "wb");
        if (!file) {
            Log::Error("cannot write " + path.string() + ": " + std::strerror(errno));
            return false;
        }
        bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
        // fflush hands the buffered bytes to the system before fsync pushes them to disk. Each
        // call stands left of "&& ok" so that it runs even after an earlier failure; fclose must,
        // or the file would leak.
        ok = std::fflush(file) == 0 && ok;
        if (durability == Durability::Durable)
            ok = ::fsync(::fileno(file)) == 0 && ok;
        ok = std::fclose(file) == 0 && ok;
        if (!ok) {
            fs::remove(temp, ec);
            Log::Error("cannot write " + path.string());
            return false;
        }
    }
    // The temporary sits in the target's folder, hence on the same filesystem, where rename
    // replaces the old file in one step.
    fs::rename(temp, path, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        Log::Error("cannot replace " + path.string() + ": " + reason);
        return false;
    }
    return true;
}

}  // namespace Engine
