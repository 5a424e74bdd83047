#include "framework/profile/SaveLoadUtils.h"

#include <filesystem>

#include "platform/core/World.h"

namespace Brennic::Rpg::Utils {

std::string SaveLoadUtils::GetSaveFolderPath() {
    return Engine::World::Current().files().persistentDataPath().string();
}

std::string SaveLoadUtils::GetSavedPath(const std::string& fileName) {
    return GetSaveFolderPath() + "/" + fileName + ".dat";
}

bool SaveLoadUtils::WriteFile(const std::string& path, const std::string& content) {
    Engine::Files& files = Engine::World::Current().files();
    const std::string folder = GetSaveFolderPath();
    if (!folder.empty() && !files.Exists(folder))
        files.CreateDirectories(folder);
    return files.WriteText(path, content);
}

bool SaveLoadUtils::ReadFile(const std::string& path, std::string& content) {
    Engine::Files& files = Engine::World::Current().files();
    if (!files.Exists(path))
        return false;
    if (auto text = files.ReadText(path)) {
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
