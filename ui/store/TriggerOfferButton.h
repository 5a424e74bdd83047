#pragma once

#include <cstdint>
#include <string>

#include "model/config/StoreTables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::MainMenu {

// One triggered-offer button of the HUD's left side bar: the offer's time left (or the untimed
// label) and a tap that opens the offer popup "s_popupSpecialOffer". When the offer's end passes,
// its entries leave the player's offers and the HUD is asked, on the next frame, to rebuild its
// buttons. Hiding the button stops its countdown.
class TriggerOfferButton final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnTriggerOffer;
    Engine::Ref<Engine::UI::Text> txtTimeLimit;

    // --- State ------------------------------------------------------------------------------------
    Server::ConfigModel::TriggerOfferConfig triggerOfferConfig;
    std::int64_t endTime = 0;  // Unix ms; 0 or less: no end

    const std::string& TriggerOfferId() const { return triggerOfferConfig.id; }

    // Binds the HUD's button object `button` (its Button and its label child "Text") to the offer
    // `idOffer`, adding the component on first use. False, with the button hidden and a log line,
    // when the configuration lacks the offer's triggered-offer or IAP row.
    static bool Bind(Engine::GameObject& button, const std::string& idOffer);

    // Binds the button to the offer and starts its countdown; false (hidden, logged) for an offer
    // the configuration lacks. Never changes the player's offers inside the call, so the HUD may
    // call it while it walks them.
    bool InitData(const std::string& idOffer);
    // One countdown step: false once the offer has ended (its entries are then removed).
    bool SetTimeView();
    void ListenerClickBtnTriggerOffer();

    // Asks the HUD to rebuild its triggered-offer buttons on the next frame (once, however many ask).
    static void RequestHudRebuild();

protected:
    void Awake() override;

private:
    Engine::Routine IeCountdown(bool endedAtStart);
    void ShowTime(std::int64_t remaining);
    void Listen();
    bool listening_ = false;
    Engine::RoutineHandle countdown_;
};

}  // namespace Brennic::Ui::MainMenu
