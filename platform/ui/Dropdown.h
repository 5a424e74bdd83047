#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

class Image;
class Text;

// A choice among options, as state. A click while active and interactable opens the list; choosing
// an option sets the value and closes it. The caption shows the chosen option.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string image;  // a sprite name; empty for none
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Event<int> onValueChanged{*this};

    int value() const { return value_; }
    // Clamped to the options; fires onValueChanged when the value changes. Without options the value
    // stays as it is.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& added);
    // Removes every option; the value becomes 0 without an event.
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // What a tap on an entry of the open list does: sets the value and closes the list. Does nothing
    // while the list is closed or for an index out of range.
    void ChooseOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(int value, bool notify);
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace Engine::UI
