/*
 * Keeps a dropdown's value, caption and open state in step. Value changes go through Set, which
 * refreshes the caption before it notifies, so listeners already see the new text. Option edits
 * refresh the caption without an event.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Engine::UI {

void Dropdown::Set(int value, bool notify) {
    // std::clamp needs a non-empty range; with three options, 5 becomes 2.
    if (options.empty())
        return;
    value = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (value == value_)
        return;
    value_ = value;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& text : texts)
        options.push_back({text, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options list is public and can shrink below the value, so the index is checked and the
    // caption blanked when nothing matches.
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                  ? &options[static_cast<size_t>(value_)]
                                  : nullptr;
    if (Text* caption = captionText.Get())
        caption->text = shown ? shown->text : std::string();
    if (Image* image = captionImage.Get())
        image->sprite = shown ? shown->image : std::string();
}

void Dropdown::Show() {
    if (IsActive() && IsInteractable())
        expanded_ = true;
}

void Dropdown::ChooseOption(int index) {
    if (!expanded_ || index < 0 || index >= static_cast<int>(options.size()))
        return;
    // Listeners run while the list still counts as expanded. Picking the current option fires no
    // event but still closes it.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    Show();
}

}  // namespace Engine::UI
