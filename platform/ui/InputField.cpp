/*
 * Keeps the text and focus of an entry field, with the limit measured in UTF-8 characters. Text
 * set in code goes through Set, which cuts it and notifies at most once; typed text goes through
 * Type, which notifies per character. Both call ShowText before firing, so a handler finds the
 * label up to date.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Text.h"

namespace Engine::UI {

namespace {
// The length in bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    // Tested from the highest range down. Bytes from 0xF5 up, continuation bytes 0x80 to 0xBF, and
    // 0xC0 and 0xC1 all count as 1.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead >= 0xF0 ? 1 : 3;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// Splits `text` into its characters.
template <class F>
void ForEachCharacter(std::string_view text, F&& visit) {
    size_t i = 0;
    while (i < text.size()) {
        // The minimum keeps a truncated sequence inside the text: a final lone 0xE2 gives 1, not
        // 3.
        size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (!visit(text.substr(i, n)))
            return;
        i += n;
    }
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    ForEachCharacter(text, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}
}  // namespace

void InputField::Set(std::string_view text, bool notify) {
    std::string cut;
    size_t count = 0;
    ForEachCharacter(text, [&](std::string_view ch) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit))
            return false;
        cut.append(ch);
        ++count;
        return true;
    });
    // Compares the text after the cut: with a limit of 3, setting "abcd" over "abc" fires nothing.
    if (cut == text_)
        return;
    text_ = std::move(cut);
    ShowText();
    if (notify)
        onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (Text* label = textComponent.Get())
        label->text = text_;
}

void InputField::ActivateInputField() {
    if (IsActive() && IsInteractable())
        focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the event, so a handler that deactivates the field again does not fire
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view typed) {
    if (!focused_ || !IsActive() || !IsInteractable())
        return;
    ForEachCharacter(typed, [&](std::string_view ch) {
        // Counted anew for each character, since a handler may have set the text in between.
        if (characterLimit > 0 && CharacterCount(text_) >= static_cast<size_t>(characterLimit))
            return false;
        text_.append(ch);
        ShowText();
        onValueChanged.Invoke(text_);
        // When a handler ends the edit, the rest of `typed` is dropped.
        return focused_;
    });
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

}  // namespace Engine::UI
