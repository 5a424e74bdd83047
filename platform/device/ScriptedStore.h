#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/StoreBilling.h"

namespace Engine::Purchasing {

// Signs store receipts with an Ed25519 private key (PEM), as the store vendor would; the game
// server checks the signature with the public half. The key is made per run, never built in.
class ReceiptSigner {
public:
    // Throws std::invalid_argument when `privateKeyPem` is not an Ed25519 private key.
    explicit ReceiptSigner(std::string_view privateKeyPem);
    ~ReceiptSigner();
    ReceiptSigner(const ReceiptSigner&) = delete;
    ReceiptSigner& operator=(const ReceiptSigner&) = delete;

    // A fresh private key in PEM.
    static std::string GenerateKeyPem();
    // The signed text of a receipt: store, product id at the store and transaction id, one a line.
    static std::string Message(std::string_view store, std::string_view productId,
                               std::string_view transactionId);
    // The signature of `message`, in base64.
    std::string Sign(std::string_view message) const;

private:
    void* key_ = nullptr;  // EVP_PKEY
};

// A store that tests script: its catalogue (the products it sells, with prices), whether its
// initialisation fails, and what each purchase does (goes through on the next frame, fails with a
// reason, or is held in the dialog until the test lets it go). A purchase that went through and was
// answered Pending is kept in the data folder (PendingFile) until it is confirmed, and is delivered
// again after the next successful initialisation, in this run or the next one. Receipts are JSON:
// "store", "productId" (the id at the store), "transactionId" and "signature" (ReceiptSigner over
// the three). Every call is written to `trace()`. Callbacks come on the main thread, a frame later.
class ScriptedStore final : public IStore,
                            public IStoreController,
                            public IExtensionProvider,
                            public std::enable_shared_from_this<ScriptedStore> {
public:
    static constexpr const char* PendingFile = "billing/pending-purchases.json";

    ScriptedStore(World& world, std::string_view signingKeyPem);

    // The store's catalogue: a product it sells, by its id at the store.
    void AddStoreProduct(const std::string& storeSpecificId, const std::string& localizedPrice,
                         const std::string& isoCurrencyCode, bool available = true);
    // When set, initialisation fails with it.
    std::optional<InitializationFailureReason> initFailure;

    enum class Outcome { Succeed, Fail, Hold };
    // What the next purchase does (oldest first); with nothing queued a purchase goes through.
    void QueueOutcome(Outcome outcome, PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled);
    // Lets the held purchases go through, or fail with `reason`.
    void ReleaseHeld();
    void FailHeld(PurchaseFailureReason reason);

    // "initialize", "initialized", "purchase <store id>", "process <id> <transaction>",
    // "confirm <id> <transaction>", "failed <id> <reason>", "redeliver <id> <transaction>".
    const std::vector<std::string>& trace() const { return trace_; }
    // The transactions that went through and are not confirmed, as kept in the data folder.
    std::vector<std::string> PendingTransactions() const;

    // IStore
    void Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) override;
    // IStoreController
    std::shared_ptr<Product> WithID(const std::string& id) override;
    void InitiatePurchase(const std::shared_ptr<Product>& product) override;
    void ConfirmPendingPurchase(const std::shared_ptr<Product>& product) override;

    struct Kept {
        std::string productId;
        std::string transactionId;
        std::string receipt;
    };

private:
    struct Offered {
        std::string price;
        std::string currency;
        bool available = true;
    };
    // The store's answer to a purchase, on the next frame.
    void Answer(const std::shared_ptr<Product>& product, Outcome outcome, PurchaseFailureReason reason);
    void Deliver(const std::shared_ptr<Product>& catalogued, const std::string& transactionId,
                 const std::string& receipt, bool again);
    void Fail(const std::shared_ptr<Product>& product, PurchaseFailureReason reason);
    std::vector<Kept> Load() const;
    void Save(const std::vector<Kept>& kept) const;

    World& world_;
    ReceiptSigner signer_;
    std::map<std::string, Offered> offered_;
    std::map<std::string, std::shared_ptr<Product>> catalogue_;
    std::weak_ptr<IStoreListener> listener_;
    std::deque<std::pair<Outcome, PurchaseFailureReason>> outcomes_;
    std::vector<std::shared_ptr<Product>> held_;
    std::vector<std::string> trace_;
};

}  // namespace Engine::Purchasing
