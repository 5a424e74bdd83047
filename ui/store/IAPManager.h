#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/ListenerList.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/device/StoreBilling.h"
#include "server/rules/Utilities.h"

namespace Brennic::Server::ResponseModel {
struct PurchaseConsumableIapResponse;
}

// The client's one bridge to the store's billing: registers the products of the IAP table, starts
// purchases for the purchase popups, and turns each purchase the store reports into a receipt for
// the game server. Nothing is credited on the client's word: only the server's success is applied,
// and a purchase is confirmed with the store only once the server has credited it or given its
// verdict on the receipt, so a purchase whose request failed otherwise (an expired login, say) stays
// open at the store and comes back at the next start, by the mailbox road. A persistent object; the
// first instance is `Instance` for the whole run. Main thread only.
class IAPManager final : public Engine::SingletonComponent<IAPManager, Engine::SingletonPolicy::KeepFirst> {
public:
    using Product = Engine::Purchasing::Product;

    // Set by OnInitialized; null until billing is ready.
    std::shared_ptr<Engine::Purchasing::IStoreController> controller;
    std::shared_ptr<Engine::Purchasing::IExtensionProvider> extensions;
    // True from the start of a purchase until its processing or failure has finished.
    bool isPurchaseInProgress = false;
    // Products of purchases that BuyProductID started whose processing has not begun and that have
    // not failed.
    std::set<std::string> pendingProducts;

    // Registers the products and starts billing; nothing when billing is ready or starting.
    void Init();
    bool IsInitialized() const { return controller && extensions; }
    // The store's price of a product (by its IAPConfig id); none while billing is not ready or the
    // store lacks it.
    std::optional<Engine::Purchasing::ProductMetadata> GetProductMetaDataByBundleId(
        const std::string& id) const;
    // The store's price text followed by its currency code, else `fallback`.
    std::string PriceText(const std::string& id, const std::string& fallback) const;
    bool CheckHavePendingPurchase(const std::string& productId) const {
        return pendingProducts.contains(productId);
    }
    // Starts a purchase and completes when it has been processed (and its reward popup closed) or
    // has failed, or at once when it cannot start: billing not ready, the product missing or not
    // purchasable, or another purchase still running.
    Engine::Task<void> BuyProductID(std::string productId);

    // A popup closed while its purchase was still with the store: the product is shown bought until
    // that purchase has been processed or has failed (the purchase record comes only from the server).
    void RecordSlowPurchase(const std::string& productId) { slowPurchases_.insert(productId); }
    // How many purchases of the product are shown bought beyond the server's record.
    int SlowPurchaseCount(const std::string& productId) const {
        return static_cast<int>(slowPurchases_.count(productId));
    }

    // Applies a successful purchase answer, the parts it carries: the VIP level, the purchase record,
    // the hero slots, the bounty board, then the HUD's dots and offers and the VIP quest. With
    // `applyTotals` also the credited totals, returning each item's gain.
    static Brennic::Rpg::Utils::DictReward ApplyPurchase(
        const Brennic::Server::ResponseModel::PurchaseConsumableIapResponse& response, bool applyTotals);
    // Whether a receipt error code is the server's verdict on the receipt (the store may then close
    // the purchase: it will never be credited).
    static bool IsReceiptVerdict(int errorCode);

    // Billing listener operations (the service calls them on the main thread).
    void OnInitializeFailed(Engine::Purchasing::InitializationFailureReason reason);
    Engine::Purchasing::PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<Product>& product);
    void OnPurchaseFailed(const std::shared_ptr<Product>& product,
                          Engine::Purchasing::PurchaseFailureReason reason);
    void OnInitialized(std::shared_ptr<Engine::Purchasing::IStoreController> storeController,
                       std::shared_ptr<Engine::Purchasing::IExtensionProvider> storeExtensions);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    class Listener;
    Engine::Task<void> ConfirmPendingPurchaseAfterDelay(std::shared_ptr<Product> product);
    Engine::Task<void> ShowPurchaseFailed(std::string productId, std::string message);
    // The end of a purchase's processing: its slow record goes and, when it is the one being
    // bought (or none is), the purchase flag falls.
    void EndPurchase(const std::string& productId);
    void Confirm(const std::shared_ptr<Product>& product);

    std::shared_ptr<Listener> listener_;
    bool initializing_ = false;
    std::string buying_;
    std::multiset<std::string> slowPurchases_;
    Engine::ListenerId resetListener_ = {};
};
