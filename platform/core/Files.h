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
// either the old file or the new one, never a torn one. Temporaries a crashed write left behind
// are never listed and are removed when the folder is next opened.
class Files {
public:
    explicit Files(std::filesystem::path root);

    // The folder the game's files live under ("persistentDataPath"). Paths given to the other
    // operations are relative to it ("/localSave.json" and "localSave.json" name the same file),
    // or already inside it (persistentDataPath() / "localSave.json"). One that climbs out of it
    // ("../x", persistentDataPath() / "../x"), or that a symbolic link inside it would lead out of
    // it, is refused: the operation fails and logs an error.
    const std::filesystem::path& persistentDataPath() const { return root_; }
    // The file's place on disk; empty for a refused path. "", "." and "/" name the folder itself.
    std::filesystem::path Resolve(const std::filesystem::path& path) const;

    bool Exists(const std::filesystem::path& path) const;
    // The file's content; nullopt when it is missing or cannot be read (a folder is an error).
    std::optional<std::string> ReadText(const std::filesystem::path& path) const;
    // False (and a logged error) when the file could not be written; the old content then stays.
    // A name as long as the folder accepts can be written.
    bool WriteText(const std::filesystem::path& path, std::string_view content) const;
    // Deletes a file or a folder with everything in it (a symbolic link itself, not what it names).
    // The data folder itself is never deleted: false.
    bool Delete(const std::filesystem::path& path) const;
    bool CreateDirectories(const std::filesystem::path& path) const;
    // Names of the entries of a folder, sorted; empty when it does not exist.
    std::vector<std::string> List(const std::filesystem::path& folder) const;

    // How far a write goes before it returns. Durable: the content is on the disk, so a power cut
    // too leaves the old file or the new one. Replaceable, for a cache whose files can be fetched
    // again: the system writes the content back in its own time, so every reader and a crash of the
    // program still see the old file or the whole new one, but a power cut soon after the write may
    // leave the new one empty or cut short (the cache's own check has to notice it).
    enum class Durability { Durable, Replaceable };

    // Atomic write of any path on disk (used by the above and by stores outside the data folder).
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view content,
                            Durability durability = Durability::Durable);

private:
    // The place on disk of `path`, empty when it is refused. With `followLast`, what the last name
    // is (through a symbolic link) must be inside too; without, only the folder that holds it.
    std::filesystem::path Inside(const std::filesystem::path& path, bool followLast) const;
    bool Contains(const std::filesystem::path& real) const;
    void RemoveCrashedTemporaries() const;

    std::filesystem::path root_;
    std::filesystem::path realRoot_;  // with every symbolic link resolved
};

}  // namespace Engine
