#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine::Purchasing {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// Why the store's billing could not start.
enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};

// Why a purchase did not go through.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// What the game answers when the store reports a purchase: Complete closes it at the store at once,
// Pending keeps it open until the game confirms it (a pending purchase is delivered again at the
// next start until then).
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

// The store names of per-store product ids.
inline constexpr const char* GooglePlay = "GooglePlay";

// One product as the game declares it: its own id, its kind and its id at each store.
struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

// What the store tells of a product in the player's language.
struct ProductMetadata {
    std::string localizedPriceString;
    std::string isoCurrencyCode;
};

// One product of the catalogue after initialisation; the receipt and transaction id are those of
// its last reported purchase.
struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    std::string receipt;
    std::string transactionID;
    bool hasReceipt() const { return !receipt.empty(); }
};

// The catalogue the game hands to the store at initialisation.
class ConfigurationBuilder {
public:
    // `storeIds`: store name -> the product's id at that store.
    void AddProduct(const std::string& id, ProductType type,
                    const std::map<std::string, std::string>& storeIds);
    struct Declared {
        std::string id;
        ProductType type = ProductType::Consumable;
        std::map<std::string, std::string> storeIds;
    };
    const std::vector<Declared>& products() const { return products_; }

private:
    std::vector<Declared> products_;
};

// The store's side after initialisation: the catalogue, purchases and their confirmation.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // The product of the game's id, or null.
    virtual std::shared_ptr<Product> WithID(const std::string& id) = 0;
    // Starts the store's purchase dialog; the outcome comes to the listener later.
    virtual void InitiatePurchase(const std::shared_ptr<Product>& product) = 0;
    // Closes a purchase that the game answered Pending; the store will not deliver it again.
    virtual void ConfirmPendingPurchase(const std::shared_ptr<Product>& product) = 0;
};

// Store-specific extras; none are used.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

// The game's side of billing. The store calls it on the main thread, never from within the call
// that caused it (InitiatePurchase, Initialize).
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<Product>& product) = 0;
    virtual void OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                               std::shared_ptr<IExtensionProvider> extensions) = 0;
};

// A store's billing as the device offers it. The store keeps only a weak hold on the listener: a
// listener that is gone is not called.
class IStore {
public:
    virtual ~IStore() = default;
    virtual void Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) = 0;
};

// The billing service of one world. Without a store of its own (as on this machine) it holds one
// whose initialisation fails on the next frame with PurchasingUnavailable; tests put a scripted one
// in. Main thread only.
class StoreBillingService final : public WorldService {
public:
    explicit StoreBillingService(World& world);
    IStore& Store() { return *store_; }
    // Null puts the default store back.
    void SetStore(std::shared_ptr<IStore> store);

private:
    World& world_;
    std::shared_ptr<IStore> store_;
};

}  // namespace Engine::Purchasing
