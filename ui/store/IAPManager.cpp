/*
 * Sells rows of the IAP table through the device's billing service and has the game server credit
 * them. Init registers the products, and the service answers through Listener with a controller,
 * which buying, prices and confirmation need. A purchase runs from BuyProductID through the store
 * to ProcessPurchase, then to the server, and ApplyPurchase puts the response into the save data.
 * A consumable purchase is confirmed to the store only after the server has credited it or ruled
 * on its receipt; until then it stays open. EndPurchase releases the single purchase slot on
 * success and failure alike.
 */
#include "ui/store/IAPManager.h"

#include <array>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "model/config/ConfigAll.h"
#include "model/response/StoreResponses.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerSeams.h"
#include "ui/hud/StoreCalls.h"
#include "ui/store/SceneIAP.h"
#include "ui/widgets/PopupReward.h"

using Brennic::Game::Constant::Global;
using Brennic::Rpg::SceneManager::SceneManager;
using Brennic::Server::ServerManager;
using Brennic::Server::Enum::ShopType;
using Engine::Purchasing::InitializationFailureReason;
using Engine::Purchasing::ProductType;
using Engine::Purchasing::PurchaseFailureReason;
using Engine::Purchasing::PurchaseProcessingResult;

// Hands the billing callbacks to the manager while it lives; the store holds it weakly.
class IAPManager::Listener final : public Engine::Purchasing::IStoreListener {
public:
    explicit Listener(IAPManager* owner) : owner(owner) {}
    Engine::Ref<IAPManager> owner;

    void OnInitializeFailed(InitializationFailureReason reason) override {
        if (owner)
            owner->OnInitializeFailed(reason);
    }
    // With the manager gone the purchase is answered as Pending, so it stays open instead of being
    // closed without credit.
    PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<Product>& product) override {
        return owner ? owner->ProcessPurchase(product) : PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) override {
        if (owner)
            owner->OnPurchaseFailed(product, reason);
    }
    void OnInitialized(std::shared_ptr<Engine::Purchasing::IStoreController> controller,
                       std::shared_ptr<Engine::Purchasing::IExtensionProvider> extensions) override {
        if (owner)
            owner->OnInitialized(std::move(controller), std::move(extensions));
    }
};

namespace {

// A transaction id is written to the log in debug builds only.
std::string LoggedTransaction(const std::string& transactionId) {
#ifdef NDEBUG
    (void)transactionId;
    return "(transaction)";
#else
    return transactionId;
#endif
}

}  // namespace

void IAPManager::OnSingletonAwake() {
    // The manager has to own the listener, because the store keeps only a weak hold on it.
    listener_ = std::make_shared<Listener>(this);
}

void IAPManager::OnSingletonDestroy() {
    // The store may still reach the listener after this; without an owner its callbacks do nothing
    // but answer Pending.
    if (listener_)
        listener_->owner = nullptr;
    if (Brennic::Server::TimeManager* time = Brennic::Server::TimeManager::Instance())
        time->OnResetNewDay.RemoveListener(resetListener_);
}

// Can run again at a later login: the daily listener is added once, the purchase flags are checked
// on each call, and billing is started only if it is neither running nor starting.
void IAPManager::Init() {
    // The deal dots follow the daily reset of the purchase record.
    if (Brennic::Server::TimeManager* time = Brennic::Server::TimeManager::Instance();
        time && resetListener_ == Engine::ListenerId{}) {
        resetListener_ = time->OnResetNewDay.AddListener([] {
            Brennic::Ui::SceneIAP::CheckOfferNotification();
            Brennic::Ui::StoreCalls::RefreshHudShopDot();
        });
    }
    // The purchase screen's flags of the new login.
    Brennic::Ui::SceneIAP::CheckNotification();
    if (IsInitialized() || initializing_)
        return;
    ServerManager* server = ServerManager::Instance();
    // Leaves initializing_ false, so that a later Init can start billing once the configuration is
    // there.
    if (!server || !server->DataConfigs) {
        Engine::Log::Error("IAPManager.Init: no configuration");
        return;
    }
    Engine::Purchasing::ConfigurationBuilder builder;
    // A product goes by the row id inside the game and by bundleId in the store; a row without a
    // bundleId has no store product to register.
    for (const auto& row : server->DataConfigs->IAPConfig) {
        if (row.bundleId.empty())
            continue;
        const int shop = static_cast<int>(row.shop);
        // Subscriptions are not sold here: their crediting rests with the server alone.
        if (shop < 0 || shop > 7 || row.shop == ShopType::Subscription)
            continue;
        builder.AddProduct(row.id, ProductType::Consumable, {{Engine::Purchasing::GooglePlay, row.bundleId}});
    }
    // Raised before Initialize: if a callback came during that call and cleared it, raising it
    // afterwards would block later starts.
    initializing_ = true;
    GetWorld().Get<Engine::Purchasing::StoreBillingService>().Store().Initialize(listener_, builder);
}

std::optional<Engine::Purchasing::ProductMetadata> IAPManager::GetProductMetaDataByBundleId(
    const std::string& id) const {
    if (!IsInitialized())
        return std::nullopt;
    auto product = controller->WithID(id);
    if (!product)
        return std::nullopt;
    return product->metadata;
}

std::string IAPManager::PriceText(const std::string& id, const std::string& fallback) const {
    // Joined without a space: a price string 1.99 and the code USD give 1.99USD.
    if (auto metadata = GetProductMetaDataByBundleId(id))
        return metadata->localizedPriceString + metadata->isoCurrencyCode;
    return fallback;
}

// Completes when the purchase has been dealt with, not when it has succeeded, and carries no
// result; the refused cases complete at once.
Engine::Task<void> IAPManager::BuyProductID(std::string productId) {
    if (!IsInitialized()) {
        Engine::Log::Info("BuyProductID FAIL. Not initialized.");
        co_return;
    }
    if (isPurchaseInProgress) {
        Engine::Log::Warning("BuyProductID: FAIL. Another purchase is in progress: " + productId);
        co_return;
    }
    auto product = controller->WithID(productId);
    if (!product || !product->availableToPurchase) {
        Engine::Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        co_return;
    }
    Engine::Log::Info("Purchasing product asychronously: '" + product->definition.storeSpecificId + "'");
    // Set before InitiatePurchase, so that a callback arriving during the call finds the purchase
    // recorded and its reset is not overwritten.
    isPurchaseInProgress = true;
    buying_ = productId;
    pendingProducts.insert(productId);
    controller->InitiatePurchase(product);
    Engine::Ref<IAPManager> self(this);
    // EndPurchase normally ends this wait, after the server's answer and the popups; the loss of
    // the manager ends it too.
    auto awaited1 = Engine::WaitUntil([self] { return !self || !self->isPurchaseInProgress; });
    co_await awaited1;
}

// Pending keeps the purchase open in the store while the server is asked. If the app stops before
// the answer, the store can deliver it again at a later start, where it takes this same path
// without BuyProductID.
PurchaseProcessingResult IAPManager::ProcessPurchase(const std::shared_ptr<Product>& product) {
    Engine::Log::Info(std::string("Purchase OK: ") + (product->hasReceipt() ? "True " : "False ") +
                      LoggedTransaction(product->transactionID) + " " + product->definition.id);
    Engine::Forget(ConfirmPendingPurchaseAfterDelay(product));
    return PurchaseProcessingResult::Pending;
}

// Decides whether an error closes the purchase for good. A code in the table, such as 4001022,
// does; one outside it, such as 4001024, leaves the purchase open to be tried again.
bool IAPManager::IsReceiptVerdict(int errorCode) {
    static constexpr std::array<int, 7> verdicts = {4001021, 4001022, 4001023, 4001098,
                                                    4001178, 4001180, 4001338};
    for (int code : verdicts) {
        if (code == errorCode)
            return true;
    }
    return false;
}

void IAPManager::Confirm(const std::shared_ptr<Product>& product) {
    Engine::Log::Info("Confirming purchase of " + product->definition.id);
    if (controller)
        controller->ConfirmPendingPurchase(product);
}

// Erases one held entry of the product, then frees the purchase slot if it belongs to this product
// or to none. While A is being bought, the end of a redelivered B leaves the slot with A, so the
// wait in BuyProductID for A goes on.
void IAPManager::EndPurchase(const std::string& productId) {
    if (auto slow = slowPurchases_.find(productId); slow != slowPurchases_.end())
        slowPurchases_.erase(slow);
    if (buying_.empty() || buying_ == productId) {
        buying_.clear();
        isPurchaseInProgress = false;
    }
}

// Runs for new and for redelivered purchases. A return without Confirm leaves the purchase open in
// the store. The product is taken by value, so the shared pointer lasts across the waits.
Engine::Task<void> IAPManager::ConfirmPendingPurchaseAfterDelay(std::shared_ptr<Product> product) {
    const std::string id = product->definition.id;
    Engine::Ref<IAPManager> self(this);
    // Every way out of the processing ends the purchase, an exception's included.
    struct End {
        Engine::Ref<IAPManager> self;
        std::string id;
        ~End() {
            if (self)
                self->EndPurchase(id);
        }
    } end{self, id};

    Engine::Log::Info("waiting verify from server " + id);
    const std::string receipt = product->receipt;
    if (product->definition.type != ProductType::Consumable) {
        Confirm(product);
        co_return;
    }
    pendingProducts.erase(id);

    ServerManager* server = ServerManager::Instance();
    if (!server || !server->DataConfigs || !server->SaveData) {
        Engine::Log::Error("IAPManager: no game server to verify " + id + "; the purchase stays open");
        co_return;
    }
    if (receipt.empty()) {
        Engine::Log::Error("IAPManager: the store gave no receipt for " + id + "; the purchase stays open");
        co_return;
    }
    const Brennic::Server::ConfigModel::IAPConfig* row = server->DataConfigs->IAPConfigRef.Find(id);
    if (!row)
        Engine::Log::Warning("IAPManager: the configuration has no IAP row " + id +
                             "; its goods go to the mailbox");

    // Whether the goods are shown in the reward popup: decided before the request is sent.
    const SceneManager* scenes = SceneManager::Instance();
    // Fixed here because the request carries the choice to the server: the screen may change
    // during the wait, and the response still has to be handled the way the server was told.
    const std::string top = scenes ? scenes->CurrentSceneView : std::string();
    bool shown = top == Global::SceneName::PopupBundleInfo || top == Global::SceneName::PopupSpecialOffer;
    // Replaces the popup rule for this shop: a battle pass purchase redelivered on another screen
    // goes to the mailbox.
    if (row && row->shop == ShopType::BattlePass)
        shown = top == Global::SceneName::IAP && Brennic::Ui::SceneIAP::Instance() &&
                Brennic::Ui::SceneIAP::Instance()->IsPurchasingBattlePass();
    if (!row)
        shown = false;

    Brennic::Server::RequestModel::PurchaseConsumableIapRequest request;
    request.receipt = receipt;
    request.configId = id;
    request.isSendToMail = !shown;
    auto awaited2 = server->PurchaseConsumableIap(request);
    const auto response = co_await awaited2;
    if (!self)
        co_return;
    if (!response.errorMessage.empty()) {
        // Only a verdict on the receipt closes the purchase; anything else leaves it for the next start.
        if (ServerManager* box = ServerManager::Instance()) {
            auto awaited3 = box->ShowErrorBox(response.httpCode, response.errorCode, response.errorMessage);
            co_await awaited3;
        }
        if (IsReceiptVerdict(response.errorCode)) {
            if (self)
                self->Confirm(product);
        } else {
            Engine::Log::Warning("IAPManager: " + id +
                                 " was not credited; the purchase stays open for the next start");
        }
        co_return;
    }

    Brennic::Rpg::Utils::DictReward gains = ApplyPurchase(response, shown);
    // The goods were sent to the mailbox, so the inbox hook is called, if one is set.
    if (!shown) {
        if (const auto& force = Brennic::Server::ServerSeams::Current().inboxForceLoad)
            force();
    }
    // Credited: the store may close it now, before the player looks at the gains.
    Confirm(product);
    // The purchase slot is held until this popup's wait ends, because End runs only when the task
    // does.
    if (shown) {
        if (SceneManager* manager = SceneManager::Instance()) {
            auto data = std::make_shared<Brennic::Ui::InGame::PopupReward::PopupRewardData>();
            data->DictRewardItems = std::move(gains);
            data->Title =
                Brennic::Ui::LocalizationManager::Instance()
                    ? Brennic::Ui::LocalizationManager::Instance()->GetString("STRING_TITLE_IAP_SUCCESS")
                    : std::string("STRING_TITLE_IAP_SUCCESS");
            auto awaited4 = manager->PopupAndClose(Global::SceneName::PopupReward, data);
            co_await awaited4;
        }
    }
}

// The server sends new totals, not increments, so each gain is the total minus what was held
// before: 120 held and a total of 170 give a gain of 50. With applyTotals false the inventory is
// left alone and the gains stay empty, while the other parts of the response are stored all the
// same.
Brennic::Rpg::Utils::DictReward IAPManager::ApplyPurchase(
    const Brennic::Server::ResponseModel::PurchaseConsumableIapResponse& response, bool applyTotals) {
    Brennic::Rpg::Utils::DictReward gains;
    ServerManager* server = ServerManager::Instance();
    if (!server || !server->SaveData)
        return gains;
    Brennic::Server::SaveModel::User& user = *server->SaveData;
    if (applyTotals) {
        for (const auto& [itemId, total] : response.reward) {
            auto held = user.inventory.items.find(itemId);
            // Read before UpdateInventoryItem stores the new total, or the gain would be lost; an
            // item not held yet counts as 0.
            const int before = held == user.inventory.items.end() ? 0 : held->second;
            server->UpdateInventoryItem(itemId, total);
            gains.Set(itemId, total - before);
        }
    }
    // A part missing from the response leaves the saved value as it is.
    if (response.currentLevelVip)
        server->SetVipData(*response.currentLevelVip);
    if (response.iapData)
        user.iap = *response.iapData;
    if (response.maxSlotChar)
        user.inventory.maxSlotChar = *response.maxSlotChar;
    if (response.bountyData)
        user.bounty = *response.bountyData;
    // Follows the updates of the save data, so that the display and the quest progress work from
    // the new values.
    Brennic::Ui::StoreCalls::RefreshHudAfterPurchase();
    Brennic::Ui::StoreCalls::UpdateCampaignQuestProgress(
        Brennic::Server::Enum::CampaignQuestType::ReachVIPLevel, user.progress.currentLevelVip);
    return gains;
}

void IAPManager::OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) {
    const std::string id = product ? product->definition.id : std::string();
    pendingProducts.erase(id);
    std::string message = "STRING_PURCHASE_FAILED";
    if (reason == PurchaseFailureReason::PurchasingUnavailable) {
        Engine::Log::Info("IAP may be disabled in device settings.");
        message = "STRING_IAP_MAY_BE_DISABLED_IN_DEVICE";
    } else {
        Engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" +
                          (product ? product->definition.storeSpecificId : std::string()) +
                          "', PurchaseFailureReason: " + Engine::Purchasing::ReasonName(reason));
    }
    Engine::Forget(ShowPurchaseFailed(id, message));
}

Engine::Task<void> IAPManager::ShowPurchaseFailed(std::string productId, std::string message) {
    Engine::Ref<IAPManager> self(this);
    // Its destructor releases the slot on each way out: after the message's wait, at once without
    // a scene manager, or when an exception ends the task.
    struct End {
        Engine::Ref<IAPManager> self;
        std::string id;
        ~End() {
            if (self)
                self->EndPurchase(id);
        }
    } end{self, productId};
    if (SceneManager* manager = SceneManager::Instance()) {
        auto data = std::make_shared<Brennic::Ui::PopupMessage::MessageData>();
        data->Title = "STRING_NOTICE";
        data->Message = message;
        data->Yes = "STRING_CONFIRMATION";
        auto awaited5 = manager->PopupAndClose(Global::SceneName::PopupMessage, data);
        co_await awaited5;
    }
}

// Clearing initializing_ lets the next Init try again, and clearing isPurchaseInProgress releases
// a BuyProductID that is waiting.
void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
    initializing_ = false;
    isPurchaseInProgress = false;
    Engine::Log::Info("Billing failed to initialize!");
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            Engine::Log::Info("Billing disabled!");
            break;
        case InitializationFailureReason::NoProductsAvailable:
            Engine::Log::Info("No products available for purchase!");
            break;
        case InitializationFailureReason::AppNotKnown:
            Engine::Log::Error("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
}

// From here on products can be looked up, bought and confirmed, since all three go through the
// controller.
void IAPManager::OnInitialized(std::shared_ptr<Engine::Purchasing::IStoreController> storeController,
                               std::shared_ptr<Engine::Purchasing::IExtensionProvider> storeExtensions) {
    initializing_ = false;
    controller = std::move(storeController);
    extensions = std::move(storeExtensions);
}
