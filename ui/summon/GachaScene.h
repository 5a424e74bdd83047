#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/IRegister.h"
#include "framework/scenes/Controller.h"
#include "model/config/Enums.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Server::SaveModel {
struct TotemSlot;
}

namespace Brennic::Ui {
class ToolTip;
}

namespace Brennic::Ui::Gacha {

// The summoning screen "s_gacha": three tabs switched by an exclusive group of toggles (summon,
// hero level reset, retire), a header of up to four currency counters that changes with the tab and
// follows every item change on the event bus, and the back key. Every opening lands on the summon
// tab. The tabs are plain objects the screen owns and the layout fills; they live as long as it.
class GachaScene final : public Rpg::SceneManager::Controller, public IRegister {
public:
    // The summon types; the value indexes the summon tables and goes to the server.
    enum class GachaType { Normal = 0, Friend = 1, TimeLimit = 2 };

    class GachaData;
    class ResetData;
    class RetireData;

    // Header slots: the item ids of the summon, reset and retire tabs ("" hides a slot).
    static constexpr size_t HeaderSlots = 4;
    using HeaderItems = std::array<std::string, HeaderSlots>;
    static const HeaderItems SummonHeader;
    static const HeaderItems ResetHeader;
    static const HeaderItems RetireHeader;

    GachaScene();
    ~GachaScene() override;

    // --- Authored ---------------------------------------------------------------------------------
    std::vector<Engine::Ref<Engine::GameObject>> currenyObjects;
    std::vector<Engine::Ref<Engine::UI::Image>> currencyIcons;
    std::vector<Engine::Ref<Engine::UI::Text>> currencyTexts;
    std::unique_ptr<GachaData> gachaData;
    std::unique_ptr<ResetData> resetData;
    std::unique_ptr<RetireData> retireData;

    // --- Set up at creation -----------------------------------------------------------------------
    std::vector<Engine::Ref<ToolTip>> currencyTooltips;
    HeaderItems headerItemList;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;
    // Closing the screen from the retire tab sends a changed auto-retire switch.
    void OnHidden() override;
    void OnEvent(const EventBase& eventBase) override;

    // The tab toggles' handlers; each acts only on a toggle that turns on.
    Engine::Task<void> OnTapGroupGacha(bool isOn);
    Engine::Task<void> OnTapGroupReset(bool isOn);
    void OnTapGroupRetire(bool isOn);

    // Redraws the whole header from `headerItemList` and the player's counts.
    void SetCurrentQuantity();
    // The count label of the first header slot showing `itemId`; no such slot changes nothing.
    void UpdateQuantity(const std::string& itemId, long long value);

    // The wish list rows' events, passed on to the summon tab.
    void OnWishListItemClicked(bool isOn, Server::Enum::RaceCharacterType race);
    void OnWishListItemHeroClicked(Server::Enum::RaceCharacterType race, int index);

    // The first totem slot of the player holding the hero card `characterCardGenId`; null when none.
    static const Server::SaveModel::TotemSlot* GetTotemSlotByGenId(const std::string& characterCardGenId);

    // The base screen close (what the back key does when no popup of the summon tab takes it).
    void CloseScreen();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowTab(const GachaData* summon, const ResetData* reset, const RetireData* retire);
    // Whether the retire tab is shown and refuses to be left.
    Engine::Task<bool> RetireRefusesLeave();

    Engine::Subscription itemChanges_;
    // The feature tutorial's press action, made once.
    std::function<void()> tutorialPressed_;
};

}  // namespace Brennic::Ui::Gacha
