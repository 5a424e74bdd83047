#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/IRegister.h"
#include "framework/scenes/Controller.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {
class ToolTip;
namespace InGame {
class InventoryItem;
}

// One slot of an item store: the offered item with its amount, the price (white while the player can
// pay, red otherwise, following the item-change events) and the cover of a bought slot, which
// swallows taps.
class StoreItemView final : public Engine::Component, public IRegister {
public:
    Engine::Ref<InGame::InventoryItem> itemView;
    Engine::Ref<Engine::UI::Image> priceIcon;
    Engine::Ref<Engine::UI::Text> priceValueText;
    Engine::Ref<Engine::GameObject> unavailablePanel;
    Engine::Ref<Engine::UI::Button> button;

    int shopIndex = 0;
    int shopItemId = 0;
    std::string priceId;
    int priceCount = 0;
    std::function<void(int shopIndex, int shopItemId)> OnClicked;

    void SetId(int shop, int slot);
    void SetView(const std::string& itemId, int itemCount, const std::string& costId, int costCount);
    void SetPricePurchasable(bool isPurchasable);
    void SetAvailable(bool isAvailable);
    void OnButtonClicked();
    void OnEvent(const EventBase& eventBase) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Subscription registration_;
};

// The item stores "s_store": four shops as tabs (0 black market, 1 dungeon store, 2 hero store,
// 3 guild store), each a fixed set of slots from its table that the player buys once per reset; the
// header shows the premium currency and the current shop's currency, and the countdown to the
// shop's next reset. The dungeon and hero stores are covered until their features unlock. A slot
// opens the store purchase popup; the paid reset, priced by the shop's reset count, asks the
// confirm-purchase popup first. The slots are built on the first opening; every opening re-reads
// the bought slots and the reset instants.
class StoreScene final : public Rpg::SceneManager::Controller, public IRegister {
public:
    static constexpr int ShopAmount = 4;
    static inline const std::array<std::string, ShopAmount> CurrencyIds = {"CUR1", "CUR9", "CUR8", "CUR10"};

    // One slot of a shop, read from its table row.
    struct StoreConfig {
        int Id = 0;
        std::string ItemId;
        int ItemCount = 0;
        std::string PriceId;
        int PriceCount = 0;
    };
    // "ITEM-12" as its id and amount; none for anything else.
    static std::optional<std::pair<std::string, int>> ParseAmount(std::string_view text);

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> hardCurrencyText;
    Engine::Ref<Engine::UI::Image> mainCurrencyImage;
    Engine::Ref<Engine::UI::Image> otherCurrencyImage;
    Engine::Ref<ToolTip> otherCurrencyTooltip;
    Engine::Ref<Engine::UI::Text> otherCurrencyText;
    // The slot template (a StoreItemView).
    Engine::TemplatePtr itemViewTemplate;
    std::array<Engine::Ref<Engine::Transform>, ShopAmount> contentPanels;
    Engine::Ref<Engine::UI::Text> refreshText;
    Engine::Ref<Engine::GameObject> panelLockDungeon;
    Engine::Ref<Engine::GameObject> panelLockHero;
    Engine::Ref<Engine::UI::Text> txtLockDungeon;
    Engine::Ref<Engine::UI::Text> txtLockHero;
    Engine::Ref<Engine::UI::Toggle> dungeonToggle;

    // --- State ------------------------------------------------------------------------------------
    bool isInitialized = false;
    std::vector<std::map<int, StoreConfig>> allStoreConfigs;
    std::vector<std::map<int, Engine::Ref<StoreItemView>>> allStoreItemViews;
    std::vector<std::int64_t> listRefreshTime;
    std::int64_t currentResetTime = 0;
    int currentTabIndex = 0;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnEvent(const EventBase& eventBase) override;

    void Init();
    void Refresh();
    void RefreshShop(int index);
    void RefreshCurrency(int index);
    void OnTabActive(int index);
    void OnTabChanged(bool isOn);
    void OnItemClicked(int shopIndex, int shopItemId);
    void SetCountdown();
    void OnRefreshStoreButtonClicked();
    Engine::Task<void> RefreshStore();

    // "d\dhh\:mm\:ss" of a span in ticks: whole days, "d", then hours, minutes and seconds (a span
    // already over shows as 0d00:00:00).
    static std::string FormatSpan(std::int64_t ticks);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitShopConfig(int index);
    void InitShopItems(int index);
    void ReadResetTimes();
    void ApplyLocks();
    Engine::Routine IeRunCountdown();
    Engine::Task<void> OpenSlot(int shopIndex, int shopItemId);
    Engine::Task<void> ConfirmRereshStore();
    Engine::Subscription registration_;
    Engine::RoutineHandle countdown_;
};

}  // namespace Brennic::Ui
