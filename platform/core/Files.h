#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

// The persistent data folder and whole-file access to it. Every write is atomic: the content goes
// to a temporary file beside the target, which then replaces it, so a crash mid-write leaves
// either the old file or the new one, never a torn one.
class Files {
public:
    explicit Files(std::filesystem::path root);

    // The folder the game's files live under ("persistentDataPath"). Paths given to the other
    // operations are relative to it ("/localSave.json" and "localSave.json" name the same file),
    // or already inside it (persistentDataPath() / "localSave.json"); one that climbs out of it
    // ("../x") is refused.
    const std::filesystem::path& persistentDataPath() const { return root_; }
    // The file's place on disk; empty for a refused path.
    std::filesystem::path Resolve(const std::filesystem::path& path) const;

    bool Exists(const std::filesystem::path& path) const;
    std::optional<std::string> ReadText(const std::filesystem::path& path) const;
    // False (and a logged error) when the file could not be written; the old content then stays.
    bool WriteText(const std::filesystem::path& path, std::string_view content) const;
    bool Delete(const std::filesystem::path& path) const;
    bool CreateDirectories(const std::filesystem::path& path) const;
    // Names of the entries of a folder, sorted; empty when it does not exist.
    std::vector<std::string> List(const std::filesystem::path& folder) const;

    // Atomic write of any path on disk (used by the above and by stores outside the data folder).
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view content);

private:
    std::filesystem::path root_;
};

}  // namespace Engine
