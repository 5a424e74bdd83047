#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "framework/localization/SystemLanguage.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Singleton.h"
#include "platform/text/Format.h"

namespace Brennic::Server {
struct LocalizationConfig;
}

namespace Brennic::Ui {

// The text lookup: one key-to-text table per supported language, built from the downloaded
// localisation document, answering lookups in the current language and announcing language
// changes. It lives on a persistent object named "LocalizationManager", made by the first
// successful `Init`, which holds `Instance` until it is destroyed. Main thread only.
class LocalizationManager final
    : public Engine::SingletonComponent<LocalizationManager, Engine::SingletonPolicy::KeepFirst> {
public:
    // The display languages in the order the language popup lists them.
    static constexpr std::array<SystemLanguage, 13> SupportedLanguages = {
        SystemLanguage::English,
        SystemLanguage::Vietnamese,
        SystemLanguage::French,
        SystemLanguage::Portuguese,
        SystemLanguage::Spanish,
        SystemLanguage::Thai,
        SystemLanguage::German,
        SystemLanguage::Japanese,
        SystemLanguage::ChineseSimplified,
        SystemLanguage::ChineseTraditional,
        SystemLanguage::Korean,
        SystemLanguage::Indonesian,
        SystemLanguage::Russian,
    };

    static bool IsAvailable() { return Instance() != nullptr; }

    // Builds the tables from `document` (the one the server manager holds; null when none has been
    // downloaded). The first successful call creates the manager in English. A later call with a
    // document rebuilds the tables from it and keeps the current language, so the texts of a
    // document downloaded after a restart are the ones shown; a later call without one keeps the
    // tables. Throws, leaving any existing tables untouched, when there is no manager and no
    // document, or when a row of the document has no "key".
    static void Init(const Server::LocalizationConfig* document);

    // The text of `key` in the current language, unchanged (an empty translation stays empty: there
    // is no fallback to another language). An empty key gives "", a key no row carries "<key>".
    // A lookup allocates nothing; the reference stays valid until the next Init.
    const std::string& GetString(std::string_view key) const;

    // GetString(key) used as a composite format ("{0}", "{1:F0}") filled from `arguments`; a text
    // whose placeholders do not fit the arguments keeps them as written.
    template <class... Args>
    std::string GetStringFormat(std::string_view key, const Args&... arguments) const {
        return Engine::Text::Format(GetString(key), arguments...);
    }

    // The localised name of an equipment stat (`WeaponStatType` Attack 0 .. Hp 4); throws
    // std::out_of_range naming "statType" for any other value.
    std::string GetLocalizeEquipmentStatByStatType(int statType) const;
    template <class E>
    requires std::is_enum_v<E> std::string GetLocalizeEquipmentStatByStatType(E statType)
    const { return GetLocalizeEquipmentStatByStatType(static_cast<int>(statType)); }

    SystemLanguage CurrentLanguage() const { return currentLanguage; }
    // Switches the language and raises OnLanguageChanged; the same language does nothing, and a
    // language without a table only logs "No language data found: <name>".
    void SetCurrentLanguage(SystemLanguage language);

    // OnLanguageChanged: subscribers are called with the new language, synchronously and in
    // subscription order, with the re-entrancy of Engine::ListenerList (one removed during a change
    // is not called any more; one that throws is logged and the others are still called).
    using LanguageChangedHandler = std::function<void(SystemLanguage)>;
    Engine::ListenerId SubscribeLanguageChanged(LanguageChangedHandler handler);
    void UnsubscribeLanguageChanged(Engine::ListenerId subscription);

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    using Tables = std::map<SystemLanguage, Table>;
    static Tables BuildTables(const Server::LocalizationConfig& document);

    Tables dicAllData;
    mutable Table missing_;  // "<key>" texts handed out for keys no row carries
    SystemLanguage currentLanguage = SystemLanguage::English;
    Engine::ListenerList<LanguageChangedHandler> onLanguageChanged;
};

}  // namespace Brennic::Ui
