/*
 * Shows one shared box and suspends each caller of Show until the button is tapped or the
 * component goes away. Callers and button meet in waits_: a tap raises confirmations, and a
 * waiting Show compares that counter with the value it saw on entry.
 */
#include "framework/ui/OverlayMessageBox.h"

#include "framework/scenes/SceneManagerSupporter.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui {

namespace {
using Rpg::SceneManager::SceneManagerSupporter;

void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* shown = label.Get())
        shown->text = std::move(text);
}
}  // namespace

void OverlayMessageBox::OnSingletonAwake() {
    initState = -1;
    if (Engine::UI::Button* button = confirmButton.Get())
        button->onClick.AddListener([this] { OnTapConfirm(); });
}

void OverlayMessageBox::OnSingletonDestroy() {
    // Nobody can tap a box that is gone: let its callers go on.
    ++waits_->confirmations;
}

Engine::Task<void> OverlayMessageBox::Show(std::string title, std::string body, std::string confirm) {
    // Both are copied before the coroutine suspends, because the component may be destroyed during
    // the wait; afterwards its members are touched only if self is still set.
    Engine::Ref<OverlayMessageBox> self(this);
    std::shared_ptr<Waits> waits = waits_;
    if (SceneManagerSupporter* supporter = SceneManagerSupporter::Instance())
        supporter->DisableBackKeyStatus = true;
    initState = 0;
    SetText(titleText, std::move(title));
    SetText(bodyText, std::move(body));
    SetText(confirmText, std::move(confirm));
    if (Engine::GameObject* box = boxObject.Get())
        box->SetActive(true);

    // A caller that enters at 3 resumes at 4; one that enters after that tap sees 4 and needs 5.
    const unsigned long long seen = waits->confirmations;
    ++waits->waiting;
    auto confirmed = Engine::WaitUntil([waits, seen] { return waits->confirmations > seen; });
    co_await confirmed;
    // When one tap releases two callers, the first takes the count from 2 to 1 and leaves, and the
    // second reaches 0 and hides the box.
    --waits->waiting;
    // A caller that came after the tap is still waiting on the same box: leave it up for them.
    if (waits->waiting > 0)
        co_return;
    if (self) {
        initState = -1;
        if (Engine::GameObject* box = boxObject.Get())
            box->SetActive(false);
    }
    if (SceneManagerSupporter* supporter = SceneManagerSupporter::Instance())
        supporter->DisableBackKeyStatus = false;
}

void OverlayMessageBox::OnTapConfirm() {
    // Ignores further taps until another Show sets the state back to 0.
    if (initState != 0)
        return;
    initState = 2;
    ++waits_->confirmations;
}

}  // namespace Brennic::Ui
