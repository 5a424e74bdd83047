/*
 * Turns the rows of the localisation document into one table per language and answers lookups from
 * the table of the current language. Init has to succeed once before there is an instance to ask;
 * later calls swap the tables inside that same instance. Lookups hand out references into the
 * tables, or into a separate store of placeholder texts for unknown keys. A language switch
 * changes the current language first and then calls the subscribers, which can read the new texts
 * straight away.
 */
#include "framework/localization/LocalizationManager.h"

#include <optional>
#include <stdexcept>

#include "model/texts/LocalizationConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Brennic::Ui {

namespace {

using Row = Server::LocalizationConfigData;

// The document column of each supported language, in the order of SupportedLanguages.
constexpr std::array<std::optional<std::string> Row::*, 13> kColumns = {
    &Row::english, &Row::vietnamese, &Row::french,   &Row::portuguese,        &Row::spanish,
    &Row::thai,    &Row::german,     &Row::japanese, &Row::chineseSimplified, &Row::chineseTraditional,
    &Row::korean,  &Row::indonesian, &Row::russian,
};

// Indexed by the stat type's number, so the order must follow that enum: 0 is STRING_ATK, 4 is
// STRING_HP.
constexpr std::array<std::string_view, 5> kEquipmentStatKeys = {
    "STRING_ATK", "STRING_DEF", "STRING_CRIT", "STRING_CRIT_DAMAGE", "STRING_HP",
};

}  // namespace

LocalizationManager::Tables LocalizationManager::BuildTables(const Server::LocalizationConfig& document) {
    Tables tables;
    // Gives each language a table even when the document has no rows, because SetCurrentLanguage
    // refuses a language without one.
    for (SystemLanguage language : SupportedLanguages)
        tables[language];
    const auto& rows = document.LocalizationConfigData;
    for (size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        if (!row.key) {
            throw std::runtime_error("localisation document: row " + std::to_string(index) +
                                     " has no \"key\"");
        }
        for (size_t column = 0; column < kColumns.size(); ++column) {
            const std::optional<std::string>& text = row.*kColumns[column];
            // If a key occurs twice, the later row wins. An absent translation is stored as an
            // empty text, so GetString finds it and does not fall back to "<key>".
            tables[SupportedLanguages[column]].insert_or_assign(*row.key, text.value_or(std::string()));
        }
    }
    return tables;
}

void LocalizationManager::Init(const Server::LocalizationConfig* document) {
    if (LocalizationManager* manager = Instance()) {
        // The assignment happens only after BuildTables has returned, so a row that throws leaves
        // the old tables in use. No language change is raised here, so subscribers are not told of
        // the new texts.
        if (document)
            manager->dicAllData = BuildTables(*document);
        return;
    }
    if (!document)
        throw std::runtime_error("LocalizationManager: no localisation document is loaded");
    // Built before the object exists, so a bad document leaves no manager without tables behind.
    Tables tables = BuildTables(*document);

    Engine::GameObject& object = Engine::World::Current().CreateObject("LocalizationManager");
    auto& manager = object.AddComponent<LocalizationManager>();  // claims Instance, kept across loads
    manager.dicAllData = std::move(tables);
    manager.SetCurrentLanguage(SystemLanguage::English);
}

const std::string& LocalizationManager::GetString(std::string_view key) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    if (key.empty())
        return empty;
    auto table = dicAllData.find(currentLanguage);
    if (table != dicAllData.end()) {
        auto found = table->second.find(key);
        if (found != table->second.end())
            return found->second;
    }
    // The first miss of a key stores its placeholder, for example "<SHOP>", and later misses reuse
    // it. Adding entries to an unordered_map does not move existing ones, so references already
    // handed out stay valid.
    auto miss = missing_.find(key);
    if (miss == missing_.end()) {
        std::string text;
        text.reserve(key.size() + 2);
        text.append("<").append(key).append(">");
        miss = missing_.emplace(std::string(key), std::move(text)).first;
    }
    return miss->second;
}

std::string LocalizationManager::GetLocalizeEquipmentStatByStatType(int statType) const {
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (statType < 0 || statType >= static_cast<int>(kEquipmentStatKeys.size())) {
        throw std::out_of_range("statType: " + std::to_string(statType) + " is not an equipment stat");
    }
    return GetString(kEquipmentStatKeys[static_cast<size_t>(statType)]);
}

void LocalizationManager::SetCurrentLanguage(SystemLanguage language) {
    if (language == currentLanguage)
        return;
    if (!dicAllData.contains(language)) {
        Engine::Log::Warning("No language data found: " + LanguageName(language));
        return;
    }
    // Set before delivery, so that a handler calling GetString gets the new language. The lambda
    // holds its own copy of the value, so a nested switch does not alter what this delivery passes
    // on.
    currentLanguage = language;
    onLanguageChanged.Deliver("LocalizationManager: a language-change subscriber",
                              [language](LanguageChangedHandler& handler) {
                                  if (handler)
                                      handler(language);
                              });
}

Engine::ListenerId LocalizationManager::SubscribeLanguageChanged(LanguageChangedHandler handler) {
    return onLanguageChanged.Add(std::move(handler));
}

void LocalizationManager::UnsubscribeLanguageChanged(Engine::ListenerId subscription) {
    onLanguageChanged.Remove(subscription);
}

}  // namespace Brennic::Ui
