/*
 * Runs the scripted store through the purchasing interface as a game would use it. The fixture
 * registers a store with the billing service, initializes it with a listener and runs a frame;
 * purchases are then started through the controller the listener received, and the answers arrive
 * in later frames. One key serves the whole fixture, so a restarted world can get a new store that
 * still signs alike. The tests follow a purchase across restarts until it is confirmed, then
 * failures, held purchases and a device without billing.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/ScriptedStore.h"
#include "platform/device/StoreBilling.h"
#include "tests/support/WorldTest.h"

namespace Engine::Purchasing {
namespace {

// A listener that writes what the store told it and answers ProcessPurchase with `answer`.
class Probe final : public IStoreListener {
public:
    // One line a callback in the order of arrival, so a single comparison checks both what was
    // said and when.
    std::vector<std::string> heard;
    std::vector<std::shared_ptr<Product>> delivered;
    // Empty until OnInitialized has been called, so purchases can start only after that.
    std::shared_ptr<IStoreController> controller;
    // Pending leaves the purchase open until ConfirmPendingPurchase; Complete closes it with the
    // answer itself.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;

    void OnInitializeFailed(InitializationFailureReason reason) override {
        heard.push_back(std::string("init failed ") + ReasonName(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<Product>& product) override {
        heard.push_back("process " + product->definition.id);
        delivered.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) override {
        heard.push_back("failed " + product->definition.id + " " + ReasonName(reason));
    }
    void OnInitialized(std::shared_ptr<IStoreController> c, std::shared_ptr<IExtensionProvider>) override {
        heard.push_back("initialized");
        controller = std::move(c);
    }
};

// Whether `signature` (base64) signs `message` with the public half of `privateKeyPem`.
bool Verifies(const std::string& privateKeyPem, const std::string& message, const std::string& signature) {
    // The BIO reads straight from the string without copying it, so the string must stay alive
    // until the BIO is freed.
    BIO* bio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    unsigned char raw[128];
    // EVP_DecodeBlock counts padding as decoded bytes: a 64-byte signature is 88 base64 characters
    // and yields 66. Hence the test for at least 64 below, and the fixed 64 passed to the check.
    const int length = EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(signature.data()),
                                       static_cast<int>(signature.size()));
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Evaluated left to right, so a key that failed to load or a signature that is too short ends
    // the check before OpenSSL uses either. No digest is named, as signature schemes that hash for
    // themselves require.
    const bool ok = key && length >= 64 &&
                    EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1 &&
                    EVP_DigestVerify(context, raw, 64, reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size()) == 1;
    // Reached whatever the outcome, and both calls accept null.
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return ok;
}

class ScriptedStoreTest : public Testing::WorldTest {
protected:
    // The key is made before MakeStore runs and is kept for later calls, so receipts from before
    // and after a restart can be compared.
    ScriptedStoreTest() : key(ReceiptSigner::GenerateKeyPem()) { MakeStore(); }

    // Called again after each RestartWorld, because the service and the store belong to the world
    // that ended. Store and listener are new each time; what carries over is what the store itself
    // remembers.
    void MakeStore() {
        store = std::make_shared<ScriptedStore>(world(), key);
        store->AddStoreProduct("store.ore", "0.99", "USD");
        // Known to the store but marked as not available, so buying it fails.
        store->AddStoreProduct("store.gone", "1.99", "USD", false);
        world().Get<StoreBillingService>().SetStore(store);
        probe = std::make_shared<Probe>();
        ConfigurationBuilder builder;
        builder.AddProduct("ore", ProductType::Consumable, {{GooglePlay, "store.ore"}});
        builder.AddProduct("gone", ProductType::Consumable, {{GooglePlay, "store.gone"}});
        // Its store id was never added to the store, which is a different case from a product that
        // is listed but unavailable.
        builder.AddProduct("unsold", ProductType::Consumable, {{GooglePlay, "store.unsold"}});
        world().Get<StoreBillingService>().Store().Initialize(probe, builder);
        // Initialization is answered in a frame, and so are purchases left open by an earlier run.
        RunFrames(1);
    }

    std::string key;
    std::shared_ptr<ScriptedStore> store;
    std::shared_ptr<Probe> probe;
};

TEST_F(ScriptedStoreTest,
       ReceiptsAreSignedForTheProductAndAPendingPurchaseComesBackAfterARestartUntilConfirmed) {
    ASSERT_EQ(probe->heard, (std::vector<std::string>{"initialized"}));
    auto ore = probe->controller->WithID("ore");
    EXPECT_EQ(ore->metadata.localizedPriceString + ore->metadata.isoCurrencyCode, "0.99USD");
    probe->controller->InitiatePurchase(ore);
    EXPECT_EQ(probe->heard.size(), 1u) << "the store answers on a later frame, never within the call";
    RunFrames(1);
    ASSERT_EQ(probe->delivered.size(), 1u);
    // A shared reference of the test's own, so the first delivery can still be compared after its
    // listener is gone.
    const auto delivered = probe->delivered[0];
    const boost::json::object receipt = boost::json::parse(delivered->receipt).as_object();
    EXPECT_EQ(receipt.at("productId").as_string(), "store.ore");
    EXPECT_EQ(receipt.at("transactionId").as_string(), delivered->transactionID);
    EXPECT_TRUE(Verifies(key, ReceiptSigner::Message(GooglePlay, "store.ore", delivered->transactionID),
                         std::string(receipt.at("signature").as_string())));
    // The same signature over another product id must fail, which shows that the id is part of
    // what is signed.
    EXPECT_FALSE(Verifies(key, ReceiptSigner::Message(GooglePlay, "store.other", delivered->transactionID),
                          std::string(receipt.at("signature").as_string())));
    EXPECT_EQ(store->PendingTransactions(), (std::vector<std::string>{delivered->transactionID}));

    // The program goes down before confirming: the next run's store delivers it again, twice if
    // need be, until it is confirmed.
    const std::string transaction = delivered->transactionID;
    // The test lets go of its store and listener first, since the store was built on the world
    // that is about to end.
    store.reset();
    probe.reset();
    RestartWorld();
    MakeStore();
    // No purchase was started in this run, so the delivery can only be the one left open.
    ASSERT_EQ(probe->delivered.size(), 1u);
    EXPECT_EQ(probe->delivered[0]->transactionID, transaction);
    // The receipt is the same text as before, not one made anew for another transaction.
    EXPECT_EQ(probe->delivered[0]->receipt, delivered->receipt);
    probe->controller->ConfirmPendingPurchase(probe->delivered[0]);
    EXPECT_TRUE(store->PendingTransactions().empty());
    // A third run shows that the confirmation is remembered too: nothing is delivered again.
    store.reset();
    probe.reset();
    RestartWorld();
    MakeStore();
    EXPECT_TRUE(probe->delivered.empty());
}

TEST_F(ScriptedStoreTest, FailuresHeldPurchasesAndTheDefaultStore) {
    probe->answer = PurchaseProcessingResult::Complete;
    probe->controller->InitiatePurchase(probe->controller->WithID("gone"));
    // A queued outcome applies to a purchase started after it. The unavailable product was asked
    // for before anything was queued and fails on its own account.
    store->QueueOutcome(ScriptedStore::Outcome::Fail, PurchaseFailureReason::UserCancelled);
    probe->controller->InitiatePurchase(probe->controller->WithID("ore"));
    store->QueueOutcome(ScriptedStore::Outcome::Hold);
    probe->controller->InitiatePurchase(probe->controller->WithID("ore"));
    // Three frames pass and the held purchase still says nothing, neither delivered nor failed.
    RunFrames(3);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"initialized", "failed gone ProductUnavailable",
                                                      "failed ore UserCancelled"}));
    // Releasing does not call the listener directly; the delivery comes with the next frame.
    store->ReleaseHeld();
    RunFrames(1);
    EXPECT_EQ(probe->heard.back(), "process ore");
    EXPECT_TRUE(store->PendingTransactions().empty()) << "a purchase answered Complete is closed at once";
    EXPECT_EQ(probe->controller->WithID("unsold")->availableToPurchase, false);

    // Without a store of its own the device has no billing.
    world().Get<StoreBillingService>().SetStore(nullptr);
    // A new listener, so its record holds only what the default store says.
    auto bare = std::make_shared<Probe>();
    world().Get<StoreBillingService>().Store().Initialize(bare, ConfigurationBuilder());
    RunFrames(1);
    EXPECT_EQ(bare->heard, (std::vector<std::string>{"init failed PurchasingUnavailable"}));
}

}  // namespace
}  // namespace Engine::Purchasing
