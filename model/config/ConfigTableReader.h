#pragma once

// Reading one table of the configuration document (used inside model/config only). The template
// is instantiated once per table, in the source file of the table's group (HeroTables.cpp, ...),
// so that no single file compiles all 67 row mappings; every other file sees the extern
// declarations below.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/config/ConfigAll.h"
#include "platform/json/Json.h"

namespace Brennic::Server::ConfigReading {

// A value's kind for messages ("an object", "a string", "null", ...).
std::string KindOf(const boost::json::value& value);
[[noreturn]] void FailMissingTable(std::string_view table);
[[noreturn]] void FailNotArray(std::string_view table, const boost::json::value& member);
[[noreturn]] void FailColumn(std::string_view table, std::size_t row, const Engine::Json::Error& error);
// Fails unless `row` is an object that holds its key column (a string key must be present and
// not null; other keys may be missing and read as 0).
void CheckRow(std::string_view table, std::size_t row, const boost::json::value& value,
              std::string_view keyColumn, bool stringKey);

// Reads the document's member of Row's table into `rows`, one row per element in document order.
template <class Row>
void ReadTable(const boost::json::object& document, std::vector<Row>& rows) {
    constexpr std::string_view table = ConfigTableName<Row>::value;
    const boost::json::value* member = document.if_contains(table);
    if (!member || member->is_null())
        FailMissingTable(table);
    const boost::json::array* list = member->if_array();
    if (!list)
        FailNotArray(table, *member);
    // A value that cannot be converted to its column's type fails, null included; a missing
    // column keeps its zero value.
    constexpr Engine::Json::ReadOptions options{.nullFailsValues = true};
    rows.clear();
    rows.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const boost::json::value& value = (*list)[i];
        CheckRow(table, i, value, ConfigKeyColumn<Row>::name, std::is_same_v<ConfigKeyOf<Row>, std::string>);
        try {
            Engine::Json::Read(value, rows[i], options);
        } catch (const Engine::Json::Error& error) {
            FailColumn(table, i, error);
        }
    }
}

#define BRENNIC_CONFIG_EXTERN_READER(Table, Group)                                 \
    extern template void ReadTable<ConfigModel::Table>(const boost::json::object&, \
                                                       std::vector<ConfigModel::Table>&);
BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_EXTERN_READER)
#undef BRENNIC_CONFIG_EXTERN_READER

// A group's source file instantiates the readers of its own tables: it defines
// BRENNIC_CONFIG_PICK_<Group> as BRENNIC_CONFIG_READER and then expands
// BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_PICK) inside this namespace.
#define BRENNIC_CONFIG_READER(Table) \
    template void ReadTable<ConfigModel::Table>(const boost::json::object&, std::vector<ConfigModel::Table>&);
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
