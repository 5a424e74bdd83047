/*
 * Hands the call straight to the shared server flow's gate.
 */
#include "ui/widgets/DailyResetGate.h"

#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::MainMenu {

Engine::Task<bool> PassDailyResetGate() {
    return InGame::ServerFlow::PassDailyResetGate();
}

}  // namespace Brennic::Ui::MainMenu
