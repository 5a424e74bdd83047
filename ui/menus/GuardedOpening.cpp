/*
 * Runs one guarded screen opening as a coroutine: input off, optional daily gate, the opening
 * itself, input on again. The parameters are taken by value, so they live in the coroutine's frame
 * across its awaits.
 */
#include "ui/menus/GuardedOpening.h"

#include <exception>

#include "framework/scenes/SceneManager.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Guard.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/widgets/DailyResetGate.h"

namespace Brennic::Ui::MainMenu {

Engine::Task<void> OpenGuarded(Engine::Ref<Engine::UI::CanvasGroup> input, std::string key, bool dailyGate,
                               std::string who) {
    if (Engine::UI::CanvasGroup* group = input.Get())
        group->interactable = false;
    bool open = true;
    if (dailyGate) {
        std::exception_ptr failure;
        try {
            Engine::Task<bool> gate = PassDailyResetGate();
            open = co_await gate;
        } catch (const Engine::OperationCanceledException&) {
            // Cancellation is passed on to the awaiting caller instead of being logged as a failed
            // check.
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            Engine::LogFailure(who + ": the daily-reset check before \"" + key + "\"", failure);
            // A gate that throws counts as a refusal, so the screen stays closed and the flow goes
            // on to the end.
            open = false;
        }
    }
    if (open) {
        Engine::Task<void> opened = Screen::OpenWithButtonsBlocked(
            input, key,
            [key](Rpg::SceneManager::SceneManager& screens) {
                return screens.AsyncView(key, true, nullptr, true);
            },
            who);
        co_await opened;
    }
    // The reference is resolved again because the group may have been destroyed during the awaits.
    if (Engine::UI::CanvasGroup* group = input.Get())
        group->interactable = true;
}

}  // namespace Brennic::Ui::MainMenu
