#pragma once

// Reading one table of the configuration document (used inside model/config only). The template
// is instantiated once per table, in the source file of the table's group (HeroTables.cpp, ...),
// so that no single file compiles all 67 row mappings; every other file sees the extern
// declarations below.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/config/ConfigAll.h"
#include "platform/json/Json.h"

namespace Brennic::Server::ConfigReading {

// A value's kind for messages ("an object", "a string", "null", ...).
std::string KindOf(const Engine::Json::Value& value);
[[noreturn]] void FailMissingTable(std::string_view table);
[[noreturn]] void FailNotArray(std::string_view table, const Engine::Json::Value& member);
[[noreturn]] void FailColumn(std::string_view table, std::size_t row, const Engine::Json::Error& error);
// Fails unless `row` is an object that holds its key column (a string key must be present and
// not null; other keys may be missing and read as 0).
void CheckRow(std::string_view table, std::size_t row, const Engine::Json::Value& value,
              std::string_view keyColumn, bool stringKey);

// Reads the document's member of Row's table into `rows`, one row per element in document order.
template <class Row>
void ReadTable(const Engine::Json::Value& document, std::vector<Row>& rows) {
    constexpr std::string_view table = ConfigTableName<Row>::value;
    const std::optional<Engine::Json::Value> member = document.Find(table);
    if (!member || member->IsNull())
        FailMissingTable(table);
    if (!member->IsArray())
        FailNotArray(table, *member);
    // A value that cannot be converted to its column's type fails, null included; a missing
    // column keeps its zero value.
    constexpr Engine::Json::ReadOptions options{.nullFailsValues = true};
    rows.clear();
    rows.reserve(member->Size());
    Engine::Json::detail::ForEachElement(*member, [&](std::size_t i, const Engine::Json::Value& value) {
        CheckRow(table, i, value, ConfigKeyColumn<Row>::name, std::is_same_v<ConfigKeyOf<Row>, std::string>);
        try {
            Engine::Json::Read(value, rows.emplace_back(), options);  // each row made where it is read
        } catch (const Engine::Json::Error& error) {
            FailColumn(table, i, error);
        }
    });
}

// Row's table for the flat reader (Engine::Json::ReadFlatTables), reading into `rows`; a text key
// is required in every row, as CheckRow requires it.
template <class Row>
Engine::Json::FlatTable FlatTableOf(std::vector<Row>& rows) {
    return Engine::Json::FlatTableOf(ConfigTableName<Row>::value, rows,
                                     std::is_same_v<ConfigKeyOf<Row>, std::string>);
}

#define BRENNIC_CONFIG_EXTERN_READER(Table, Group)                                        \
    extern template void ReadTable<ConfigModel::Table>(const Engine::Json::Value&,        \
                                                       std::vector<ConfigModel::Table>&); \
    extern template Engine::Json::FlatTable FlatTableOf<ConfigModel::Table>(std::vector<ConfigModel::Table>&);
BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_EXTERN_READER)
#undef BRENNIC_CONFIG_EXTERN_READER

// A group's source file instantiates the readers of its own tables: it defines
// BRENNIC_CONFIG_PICK_<Group> as BRENNIC_CONFIG_READER and then expands
// BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_PICK) inside this namespace.
#define BRENNIC_CONFIG_READER(Table)                                               \
    template void ReadTable<ConfigModel::Table>(const Engine::Json::Value&,        \
                                                std::vector<ConfigModel::Table>&); \
    template Engine::Json::FlatTable FlatTableOf<ConfigModel::Table>(std::vector<ConfigModel::Table>&);
#define BRENNIC_CONFIG_PICK(Table, Group) BRENNIC_CONFIG_PICK_##Group(Table)
#ifndef BRENNIC_CONFIG_PICK_Hero
#define BRENNIC_CONFIG_PICK_Hero(Table)
#endif
#ifndef BRENNIC_CONFIG_PICK_Equipment
#define BRENNIC_CONFIG_PICK_Equipment(Table)
#endif
#ifndef BRENNIC_CONFIG_PICK_Campaign
#define BRENNIC_CONFIG_PICK_Campaign(Table)
#endif
#ifndef BRENNIC_CONFIG_PICK_Summon
#define BRENNIC_CONFIG_PICK_Summon(Table)
#endif
#ifndef BRENNIC_CONFIG_PICK_Store
#define BRENNIC_CONFIG_PICK_Store(Table)
#endif
#ifndef BRENNIC_CONFIG_PICK_Quest
#define BRENNIC_CONFIG_PICK_Quest(Table)
#endif

}  // namespace Brennic::Server::ConfigReading
