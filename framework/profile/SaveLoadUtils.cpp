/*
 * Supplies the path and file access beneath the Save and Load templates. Two forms of a name are
 * in play: "/hero.dat" goes to the data folder's own calls, while the full path with the folder in
 * front serves callers and log lines.
 */
#include "framework/profile/SaveLoadUtils.h"

#include <filesystem>

#include "platform/core/World.h"

namespace Brennic::Rpg::Utils {

std::string SaveLoadUtils::GetSaveFolderPath() {
    return Engine::World::Current().files().persistentDataPath().string();
}

std::string SaveLoadUtils::GetSavedPath(const std::string& fileName) {
    return GetSaveFolderPath() + FileName(fileName);
}

std::string SaveLoadUtils::FileName(const std::string& fileName) {
    return "/" + fileName + ".dat";
}

bool SaveLoadUtils::WriteFile(const std::string& name, const std::string& content) {
    Engine::Files& files = Engine::World::Current().files();
    if (!std::filesystem::exists(files.persistentDataPath()))
        files.CreateDirectories("");
    return files.WriteText(name, content);
}

// Tells only whether the file exists. An unreadable file still answers true with empty content,
// which sends Load on to the parser and its error path; a missing file leaves `content` untouched.
bool SaveLoadUtils::ReadFile(const std::string& name, std::string& content) {
    Engine::Files& files = Engine::World::Current().files();
    if (!files.Exists(name))
        return false;
    if (auto text = files.ReadText(name)) {
        content = std::move(*text);
    } else {
        content.clear();
    }
    return true;
}

void SaveLoadUtils::LogLoadFailure(const std::string& path, const std::string& message) {
    Engine::Log::Error("Load file exception: " + message + ". StackTrace: SaveLoadUtils::Load(" + path + ")");
}

}  // namespace Brennic::Rpg::Utils
