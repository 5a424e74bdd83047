/*
 * Provides the billing a device has when no store is set, the text names of the failure reasons,
 * and the list of products a game declares. StoreBillingService starts with a NoStore and returns
 * to one when given null, so Store() can dereference store_ without a check.
 */
#include "platform/device/StoreBilling.h"

namespace Engine::Purchasing {

namespace {

// No billing on this device: every initialisation fails, a frame later.
class NoStore final : public IStore {
public:
    explicit NoStore(World& world) : world_(world) {}
    void Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder&) override {
        // Captures the listener and not `this`, so the task stays valid if SetStore drops this
        // store before it runs.
        world_.Post([listener] {
            if (auto held = listener.lock())
                held->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        });
    }

private:
    World& world_;
};

}  // namespace

// The names are literals, so callers free nothing. The last return covers a value cast from
// outside the enum.
const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

// ScriptedStore puts these names in its trace, as in "failed coins UserCancelled", so a renamed
// one changes what tests compare.
const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

void ConfigurationBuilder::AddProduct(const std::string& id, ProductType type,
                                      const std::map<std::string, std::string>& storeIds) {
    // Ids are not checked for repeats; in ScriptedStore the later declaration wins.
    products_.push_back(Declared{id, type, storeIds});
}

StoreBillingService::StoreBillingService(World& world)
    : world_(world), store_(std::make_shared<NoStore>(world)) {}

void StoreBillingService::SetStore(std::shared_ptr<IStore> store) {
    // A reference taken from Store() earlier dangles if this service was the old store's last
    // owner.
    store_ = store ? std::move(store) : std::make_shared<NoStore>(world_);
}

}  // namespace Engine::Purchasing
