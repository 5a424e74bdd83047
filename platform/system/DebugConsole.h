#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

// The in-game log console: a pop-up that shows and hides, and commands registered by name with a
// description, run from a typed line ("addItem CUR1 5": the name, then its arguments split at
// blanks). A command that throws is logged and the console goes on. Main thread only.
class DebugConsole final : public Component {
public:
    using Command = std::function<void(const std::vector<std::string>& arguments)>;
    struct Entry {
        std::string name;
        std::string description;
        Command run;
    };

    // A second command of the same name replaces the first.
    void RegisterCommand(std::string name, std::string description, Command run);
    const std::vector<Entry>& commands() const { return commands_; }
    // Runs the line's command; an unknown name is logged. Returns whether a command ran to its end.
    bool Execute(std::string_view line);

    bool isPopupOpen() const { return popupOpen_; }
    void ShowPopup(bool show) { popupOpen_ = show; }
    void TogglePopup() { popupOpen_ = !popupOpen_; }

private:
    std::vector<Entry> commands_;
    bool popupOpen_ = false;
};

}  // namespace Engine
