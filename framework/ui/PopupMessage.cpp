/*
 * Fills a reusable message box and turns the way it is closed into a number. OnActive writes the
 * texts and resets the result to -1, a button or OnDisable replaces that, and OnDataReturned waits
 * for the change.
 */
#include "framework/ui/PopupMessage.h"

#include "framework/scenes/Global.h"
#include "framework/ui/UiTexts.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui {

namespace {
void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* shown = label.Get())
        shown->text = std::move(text);
}

// Takes a Ref instead of a plain pointer because the box may be gone by the next frame.
Engine::Routine RebuildNextFrame(Engine::Ref<Engine::RectTransform> root) {
    co_yield nullptr;
    if (Engine::RectTransform* rect = root.Get())
        Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}
}  // namespace

std::string PopupMessage::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupMessage);
}

void PopupMessage::OnAwake() {
    if (Engine::UI::Button* yes = yesButton.Get())
        yes->onClick.AddListener([this] { OnYesButtonClicked(); });
    if (Engine::UI::Button* no = noButton.Get())
        no->onClick.AddListener([this] { OnNoButtonClicked(); });
}

void PopupMessage::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = false;
    auto message = DataAs<MessageData>(data);
    SetText(messageText, message->PureMessage ? message->Message : Localize(message->Message));
    SetText(yesText, Localize(message->Yes));
    SetText(titleText, Localize(message->Title));
    if (Engine::UI::Button* no = noButton.Get()) {
        // Set in both directions, since a single-button opening may be followed by one with two
        // buttons.
        no->gameObject().SetActive(!message->No.empty());
        if (!message->No.empty())
            SetText(noText, Localize(message->No));
    }
    IsAsyncComplete = true;
    // The result object is reused, so without this reset OnDataReturned would complete at once
    // with the previous answer.
    messageReturn->Result = -1;
}

void PopupMessage::OnShown() {
    // The box fits its new text once the text has been laid out, a frame later.
    StartCoroutine(RebuildNextFrame(boxLayoutRoot));
}

Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> PopupMessage::OnDataReturned() {
    // The local copy keeps the result alive for the waiting caller even if the popup is destroyed.
    std::shared_ptr<Rpg::SceneManager::ReturnedData> result = messageReturn;
    auto decided = Engine::WaitUntil([result] { return result->Result != -1; });
    co_await decided;
    co_return result;
}

void PopupMessage::OnYesButtonClicked() {
    // Stored before closing, because OnDisable turns a result still at -1 into 0 and would make
    // this a "no".
    messageReturn->Result = 1;
    OnKeyBack();
}

void PopupMessage::OnNoButtonClicked() {
    messageReturn->Result = 0;
    OnKeyBack();
}

void PopupMessage::OnDisable() {
    // A button's 1 or 0 is kept; only an undecided box becomes 0, which also releases the waiting
    // caller.
    if (messageReturn->Result == -1)
        messageReturn->Result = 0;
}

}  // namespace Brennic::Ui
