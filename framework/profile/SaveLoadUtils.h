#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "framework/profile/JsonService.h"
#include "framework/profile/SaveModelBase.h"
#include "platform/core/Log.h"

namespace Brennic::Rpg::Utils {

// A store of saved models by file name: "<persistent data folder>/<name>.dat", in the type-tagged
// form, so a file can only ever give back the class it was saved as. Nothing in the game uses it
// yet. Main thread only.
class SaveLoadUtils {
public:
    SaveLoadUtils() = delete;

    // The persistent data folder's path ("" when there is none).
    static std::string GetSaveFolderPath();
    static std::string GetSavedPath(const std::string& fileName);

    // Creates the folder when missing, stamps the model's version and writes the file atomically.
    // False (and a logged error) when the file could not be written.
    template <class T>
    requires std::is_base_of_v<SaveModelBase, T>
    static bool Save(const std::string& fileName, T& data) {
        data.Version = data.GetNewestVersion();
        return WriteFile(FileName(fileName), External::Profile::JsonService::ToJson(data, false));
    }

    // A missing file gives a new default model; so does a file that cannot be read, after the
    // error line "Load file exception: ...".
    template <class T>
    requires std::is_base_of_v<SaveModelBase, T>
    static T Load(const std::string& fileName) {
        std::string text;
        if (!ReadFile(FileName(fileName), text))
            return T{};
        try {
            return External::Profile::JsonService::ToObject<T>(text);
        } catch (const std::exception& e) {
            LogLoadFailure(GetSavedPath(fileName), e.what());
            return T{};
        }
    }

private:
    // The file as the data folder names it ("/<name>.dat"); GetSavedPath is its full path.
    static std::string FileName(const std::string& fileName);
    static bool WriteFile(const std::string& name, const std::string& content);
    // False when there is no file; a file that exists but cannot be read is logged and gives "".
    static bool ReadFile(const std::string& name, std::string& content);
    static void LogLoadFailure(const std::string& path, const std::string& message);
};

}  // namespace Brennic::Rpg::Utils
