#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

class Text;

// A text entry, as state. `characterLimit` (0: none) counts characters (UTF-8 code points) and
// applies to typed text and to text set in code; text is never cut inside a character. A click while
// active and interactable focuses it; typing goes in only while it is focused; ending the edit fires
// onEndEdit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    int characterLimit = 0;
    Ref<Text> textComponent;  // the label that shows the text, when set
    Event<const std::string&> onValueChanged{*this};
    Event<const std::string&> onEndEdit{*this};

    const std::string& text() const { return text_; }
    // Cut to the limit; fires onValueChanged when the text changes.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: onEndEdit fires with the text when the field was focused.
    void DeactivateInputField();
    // What the player's keyboard does: appends `typed` one character at a time while focused, up to the
    // limit, firing onValueChanged for each character that goes in.
    void Type(std::string_view typed);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(std::string_view text, bool notify);
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine::UI
