#include "platform/core/Files.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "platform/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

Files::Files(fs::path root) {
    std::error_code ec;
    root_ = fs::absolute(root, ec).lexically_normal();
    if (ec)
        root_ = std::move(root);
    fs::create_directories(root_, ec);
    if (ec)
        Log::Error("cannot create the data folder " + root_.string() + ": " + ec.message());
}

fs::path Files::Resolve(const fs::path& path) const {
    // A path already inside the data folder stands as it is; any other is taken relative to the
    // folder ("/localSave.json" and "localSave.json" name the same file). A name that would climb
    // out of the folder resolves to nothing, so every operation on it fails.
    if (path.is_absolute() && !root_.empty()) {
        fs::path inside = path.lexically_normal().lexically_relative(root_.lexically_normal());
        if (!inside.empty() && *inside.begin() != "..")
            return root_ / inside;
    }
    fs::path relative = path.relative_path().lexically_normal();
    if (!relative.empty() && *relative.begin() == "..") {
        Log::Error("refusing a path outside the data folder: " + path.string());
        return {};
    }
    return root_ / relative;
}

bool Files::Exists(const fs::path& path) const {
    std::error_code ec;
    return fs::exists(Resolve(path), ec);
}

std::optional<std::string> Files::ReadText(const fs::path& path) const {
    std::ifstream in(Resolve(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

bool Files::WriteText(const fs::path& path, std::string_view content) const {
    fs::path target = Resolve(path);
    return !target.empty() && WriteAtomic(target, content);
}

bool Files::Delete(const fs::path& path) const {
    fs::path target = Resolve(path);
    if (target.empty() || target == root_)
        return false;
    std::error_code ec;
    return fs::remove_all(target, ec) > 0 && !ec;
}

bool Files::CreateDirectories(const fs::path& path) const {
    fs::path target = Resolve(path);
    std::error_code ec;
    if (!target.empty())
        fs::create_directories(target, ec);
    return !target.empty() && !ec;
}

std::vector<std::string> Files::List(const fs::path& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Resolve(folder), ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    {
        FILE* file = std::fopen(temp.c_str(), "wb");
        if (!file) {
            Log::Error("cannot write " + path.string());
            return false;
        }
        bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
        ok = std::fflush(file) == 0 && ok;
        ok = ::fsync(::fileno(file)) == 0 && ok;
        ok = std::fclose(file) == 0 && ok;
        if (!ok) {
            fs::remove(temp, ec);
            Log::Error("cannot write " + path.string());
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        Log::Error("cannot replace " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace Engine
