/*
 * Plays an app store for tests: it signs a receipt for a purchase that succeeds and keeps that
 * purchase on disk until it is confirmed. Initialize builds the catalogue from the declared
 * products and those offered beforehand, so AddStoreProduct has to come first. InitiatePurchase
 * takes the next scripted outcome and hands it to Answer, whose posted task ends in Deliver or
 * Fail, while held purchases wait for ReleaseHeld or FailHeld. Pending purchases have no list in
 * memory: Deliver, ConfirmPendingPurchase and PendingTransactions each go back to the file through
 * Load.
 */
#include "platform/device/ScriptedStore.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <boost/describe/class.hpp>
#include <random>
#include <stdexcept>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/json/Json.h"

namespace Engine::Purchasing {

namespace StoreFile {

// One purchase that went through and waits for its confirmation.
struct KeptPurchase {
    // The game's own id, by which the catalogue is searched on redelivery; in Receipt the member
    // of this name holds the id at the store.
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

struct Receipt {
    std::string store;
    std::string productId;
    std::string transactionId;
    std::string signature;
};

// Reflection sees just the members listed here, so a new struct member has to be added to its list
// too.
BOOST_DESCRIBE_STRUCT(KeptPurchase, (), (productId, transactionId, receipt))
BOOST_DESCRIBE_STRUCT(Receipt, (), (store, productId, transactionId, signature))

}  // namespace StoreFile

// ---- ReceiptSigner --------------------------------------------------------------------------

ReceiptSigner::ReceiptSigner(std::string_view privateKeyPem) {
    BIO* bio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    // PEM of another key type, such as RSA, parses without error, so the type is checked as well.
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_ED25519) {
        // The destructor does not run when a constructor throws, so the key is freed here;
        // EVP_PKEY_free accepts null.
        EVP_PKEY_free(key);
        throw std::invalid_argument("the receipt signing key is not an Ed25519 private key");
    }
    key_ = key;
}

ReceiptSigner::~ReceiptSigner() {
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

std::string ReceiptSigner::GenerateKeyPem() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!key)
        throw std::runtime_error("no Ed25519 key could be made");
    BIO* bio = BIO_new(BIO_s_mem());
    // With a null cipher the PEM is written unencrypted, so the constructor can read it back
    // without a passphrase.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied out before BIO_free.
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

std::string ReceiptSigner::Message(std::string_view store, std::string_view productId,
                                   std::string_view transactionId) {
    std::string message;
    // The parts "GooglePlay", "coins" and "GPA.1" give "GooglePlay\ncoins\nGPA.1", with no newline
    // at the end; a checker must rebuild exactly these bytes.
    message.append(store).append("\n").append(productId).append("\n").append(transactionId);
    return message;
}

std::string ReceiptSigner::Sign(std::string_view message) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char signature[64];
    std::size_t length = sizeof signature;
    // Ed25519 does its own hashing, so no digest is named, and it signs the message in one call.
    // `length` goes in as the buffer's size and comes back as the signature's.
    const bool signed_ =
        context &&
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key_)) == 1 &&
        EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) == 1;
    EVP_MD_CTX_free(context);
    if (!signed_)
        throw std::runtime_error("the receipt could not be signed");
    // Base64 turns each 3 bytes, or part of 3, into 4 characters: 64 bytes make 22 groups, so 88
    // characters. EVP_EncodeBlock adds a zero after them, which falls on the string's own
    // terminator.
    std::string base64(4 * ((length + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), signature, static_cast<int>(length));
    base64.resize(static_cast<std::size_t>(written));
    return base64;
}

// ---- ScriptedStore --------------------------------------------------------------------------

namespace {

// Ids are not compared with earlier ones; uniqueness rests on 20 random hex digits, and
// ConfirmPendingPurchase relies on it.
std::string NewTransactionId() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string id = "GPA.";
    for (int i = 0; i < 20; ++i)
        id += digits[device() % 16];
    return id;
}

}  // namespace

// The store must be owned by a shared_ptr: posted tasks reach it through weak_from_this, which is
// empty otherwise, and then no callback comes.
ScriptedStore::ScriptedStore(World& world, std::string_view signingKeyPem)
    : world_(world), signer_(signingKeyPem) {}

void ScriptedStore::AddStoreProduct(const std::string& storeSpecificId, const std::string& localizedPrice,
                                    const std::string& isoCurrencyCode, bool available) {
    // An id offered twice keeps the later offer. Initialize copies these values, so a change shows
    // after the next Initialize.
    offered_[storeSpecificId] = Offered{localizedPrice, isoCurrencyCode, available};
}

void ScriptedStore::QueueOutcome(Outcome outcome, PurchaseFailureReason reason) {
    outcomes_.emplace_back(outcome, reason);
}

void ScriptedStore::Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) {
    trace_.push_back("initialize");
    listener_ = std::move(listener);
    catalogue_.clear();
    bool anyOffered = false;
    for (const auto& declared : builder.products()) {
        auto product = std::make_shared<Product>();
        product->definition.id = declared.id;
        product->definition.type = declared.type;
        if (auto at = declared.storeIds.find(GooglePlay); at != declared.storeIds.end())
            product->definition.storeSpecificId = at->second;
        if (auto offer = offered_.find(product->definition.storeSpecificId); offer != offered_.end()) {
            product->availableToPurchase = offer->second.available;
            product->metadata = {offer->second.price, offer->second.currency};
            anyOffered = true;
        }
        // A declared product the store does not offer is still listed, but stays unavailable, so
        // buying it fails with ProductUnavailable.
        catalogue_[declared.id] = product;
    }
    // Read now and captured by value, so changing initFailure before the task runs has no effect
    // on this attempt. A scripted failure wins over NoProductsAvailable.
    std::optional<InitializationFailureReason> failure = initFailure;
    if (!failure && !anyOffered)
        failure = InitializationFailureReason::NoProductsAvailable;
    world_.Post([self = weak_from_this(), failure] {
        auto store = self.lock();
        auto listener = store ? store->listener_.lock() : nullptr;
        if (!listener)
            return;
        if (failure) {
            store->trace_.push_back(std::string("initialize failed ") + ReasonName(*failure));
            listener->OnInitializeFailed(*failure);
            return;
        }
        store->trace_.push_back("initialized");
        // The listener gets its controller before old purchases arrive, so it can already confirm
        // them. Load returns a separate list, so confirmations may rewrite the file during the
        // loop.
        listener->OnInitialized(store, store);
        // What went through before and was never confirmed comes again.
        for (const Kept& kept : store->Load()) {
            // A kept purchase whose product is no longer declared is passed over but stays in the
            // file for a later catalogue.
            auto catalogued = store->catalogue_.find(kept.productId);
            if (catalogued != store->catalogue_.end())
                store->Deliver(catalogued->second, kept.transactionId, kept.receipt, true);
        }
    });
}

std::shared_ptr<Product> ScriptedStore::WithID(const std::string& id) {
    auto found = catalogue_.find(id);
    return found == catalogue_.end() ? nullptr : found->second;
}

void ScriptedStore::InitiatePurchase(const std::shared_ptr<Product>& product) {
    if (!product)
        return;
    trace_.push_back("purchase " + product->definition.storeSpecificId);
    // The pair is a copy, so it outlives pop_front and can be changed below.
    auto [outcome, reason] =
        outcomes_.empty() ? std::pair(Outcome::Succeed, PurchaseFailureReason::Unknown) : outcomes_.front();
    if (!outcomes_.empty())
        outcomes_.pop_front();
    if (outcome == Outcome::Hold) {
        held_.push_back(product);
        return;
    }
    // Unavailability overrides the script, yet the queued outcome is already used up: with Succeed
    // then Fail queued, buying an unavailable product leaves Fail for the next purchase.
    if (!product->availableToPurchase) {
        outcome = Outcome::Fail;
        reason = PurchaseFailureReason::ProductUnavailable;
    }
    Answer(product, outcome, reason);
}

void ScriptedStore::Answer(const std::shared_ptr<Product>& product, Outcome outcome,
                           PurchaseFailureReason reason) {
    world_.Post([self = weak_from_this(), product, outcome, reason] {
        auto store = self.lock();
        if (!store)
            return;
        if (outcome == Outcome::Fail) {
            store->Fail(product, reason);
            return;
        }
        const std::string transactionId = NewTransactionId();
        const std::string storeId = product->definition.storeSpecificId;
        // The strings written are the ones signed, so the message can be rebuilt from the receipt
        // alone.
        StoreFile::Receipt receipt{
            GooglePlay, storeId, transactionId,
            store->signer_.Sign(ReceiptSigner::Message(GooglePlay, storeId, transactionId))};
        store->Deliver(product, transactionId, Json::Write(receipt), false);
    });
}

void ScriptedStore::ReleaseHeld() {
    auto held = std::move(held_);
    held_.clear();
    for (const auto& product : held)
        Answer(product, Outcome::Succeed, PurchaseFailureReason::Unknown);
}

void ScriptedStore::FailHeld(PurchaseFailureReason reason) {
    // Fail calls the listener before returning, and the listener may start another purchase that
    // is held. Walking a moved-out list keeps the loop valid and leaves that new purchase in
    // held_.
    auto held = std::move(held_);
    held_.clear();
    for (const auto& product : held)
        Fail(product, reason);
}

void ScriptedStore::Fail(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) {
    trace_.push_back("failed " + product->definition.id + " " + ReasonName(reason));
    if (auto listener = listener_.lock())
        listener->OnPurchaseFailed(product, reason);
}

void ScriptedStore::Deliver(const std::shared_ptr<Product>& catalogued, const std::string& transactionId,
                            const std::string& receipt, bool again) {
    // Each delivery is a product of its own, carrying that purchase's receipt.
    auto delivered = std::make_shared<Product>(*catalogued);
    delivered->transactionID = transactionId;
    delivered->receipt = receipt;
    // Saved before the listener is called, so a run that ends during ProcessPurchase still leaves
    // the purchase on file. A redelivered one is already there, and saving it again would list it
    // twice.
    if (!again) {
        std::vector<Kept> kept = Load();
        kept.push_back(Kept{delivered->definition.id, transactionId, receipt});
        Save(kept);
    }
    trace_.push_back(std::string(again ? "redeliver " : "process ") + delivered->definition.id + " " +
                     transactionId);
    // With the listener gone, the purchase stays on file for the next successful initialisation.
    auto listener = listener_.lock();
    if (!listener)
        return;
    if (listener->ProcessPurchase(delivered) == PurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(delivered);
}

void ScriptedStore::ConfirmPendingPurchase(const std::shared_ptr<Product>& product) {
    if (!product)
        return;
    trace_.push_back("confirm " + product->definition.id + " " + product->transactionID);
    std::vector<Kept> kept = Load();
    // Matches by transaction id alone, so the delivered product is needed: the store sets no
    // transactionID on catalogue entries. An unknown id removes nothing.
    std::erase_if(kept, [&](const Kept& k) { return k.transactionId == product->transactionID; });
    Save(kept);
}

std::vector<std::string> ScriptedStore::PendingTransactions() const {
    std::vector<std::string> out;
    for (const Kept& kept : Load())
        out.push_back(kept.transactionId);
    return out;
}

std::vector<ScriptedStore::Kept> ScriptedStore::Load() const {
    std::vector<Kept> out;
    const std::optional<std::string> text = world_.files().ReadText(PendingFile);
    if (!text || Json::IsAbsent(*text))
        return out;
    // Parse finishes before the first entry is added, so text it rejects yields an empty list, not
    // part of one.
    try {
        for (auto& kept : Json::Parse<std::vector<StoreFile::KeptPurchase>>(*text))
            out.push_back(Kept{kept.productId, kept.transactionId, kept.receipt});
    } catch (const std::exception& error) {
        Log::Error(std::string("store: the kept purchases cannot be read: ") + error.what());
    }
    return out;
}

void ScriptedStore::Save(const std::vector<Kept>& kept) const {
    std::vector<StoreFile::KeptPurchase> file;
    for (const Kept& k : kept)
        file.push_back(StoreFile::KeptPurchase{k.productId, k.transactionId, k.receipt});
    // Has to name the folder part of PendingFile.
    world_.files().CreateDirectories("billing");
    world_.files().WriteText(PendingFile, Json::Write(file));
}

}  // namespace Engine::Purchasing
