#pragma once

#include <boost/describe/class.hpp>
#include <string_view>
#include <vector>

#include "model/config/CampaignTables.h"
#include "model/config/ConfigIndex.h"
#include "model/config/ConfigTables.h"
#include "model/config/EquipmentTables.h"
#include "model/config/HeroTables.h"
#include "model/config/QuestTables.h"
#include "model/config/StoreTables.h"
#include "model/config/SummonTables.h"

namespace Engine::Json {
class Value;
}

namespace Brennic::Server {

#define BRENNIC_CONFIG_TABLE_NAME(Table, Group)           \
    template <>                                           \
    struct ConfigTableName<ConfigModel::Table> {          \
        static constexpr std::string_view value = #Table; \
    };
BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_TABLE_NAME)
#undef BRENNIC_CONFIG_TABLE_NAME

template <class Row>
using ConfigIndexOf = ConfigIndex<ConfigKeyOf<Row>, Row>;

#define BRENNIC_CONFIG_LIST(Table, Group) std::vector<ConfigModel::Table> Table;
#define BRENNIC_CONFIG_LIST_NAME(Table, Group) Table,
#define BRENNIC_CONFIG_INDEX(Table, Group) ConfigIndexOf<ConfigModel::Table> Table##Ref;

// The lists of the first half of the tables, in document order (a described base of ConfigAll).
struct ConfigListsFirst {
    BRENNIC_CONFIG_TABLES_FIRST(BRENNIC_CONFIG_LIST)
};

// The lists of the second half of the tables.
struct ConfigListsSecond {
    BRENNIC_CONFIG_TABLES_SECOND(BRENNIC_CONFIG_LIST)
};

// The keyed index of every table, `<Table>Ref`, built by ConfigAll::PrepareData.
struct ConfigIndexes {
    BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_INDEX)
};

BOOST_DESCRIBE_STRUCT(ConfigListsFirst, (), (BRENNIC_CONFIG_TABLES_FIRST(BRENNIC_CONFIG_LIST_NAME)))
BOOST_DESCRIBE_STRUCT(ConfigListsSecond, (), (BRENNIC_CONFIG_TABLES_SECOND(BRENNIC_CONFIG_LIST_NAME)))

#undef BRENNIC_CONFIG_LIST
#undef BRENNIC_CONFIG_LIST_NAME
#undef BRENNIC_CONFIG_INDEX

// The configuration document: for each of its 67 tables the list of rows in document order
// (`VipConfig`) and, once PrepareData has run, the index from the key column to the row
// (`VipConfigRef`). The lists own their rows and the indexes refer to them, so a ConfigAll is
// moved, never copied; after PrepareData nothing changes it. Its JSON form (the described lists)
// is the document itself; reading through Read or Parse also checks the document's shape.
class ConfigAll : public ConfigListsFirst, public ConfigListsSecond, public ConfigIndexes {
public:
    ConfigAll() = default;
    ConfigAll(const ConfigAll&) = delete;
    ConfigAll& operator=(const ConfigAll&) = delete;
    ConfigAll(ConfigAll&&) = default;
    ConfigAll& operator=(ConfigAll&&) = default;

    // Reads every table of a parsed document into its list. Throws ConfigError, naming the table,
    // row and column, when the document is not an object, a table is missing or is not an array,
    // a row is null or not an object, a row lacks its string key, or a value does not fit its
    // column (null in a number, bool or enumeration column included). Members that name no table
    // or column are skipped.
    static ConfigAll Read(const Engine::Json::Value& document);

    // Parses the document's text, then Read. Malformed JSON is a ConfigError too.
    static ConfigAll Parse(std::string_view text);

    // Parse, then PrepareData: the same tables, indexes and errors (a read error before a repeated
    // key), each table indexed right after it is read while its rows are still in cache.
    static ConfigAll ParseAndPrepare(std::string_view text);

    // Builds the 67 indexes, in the order of the tables. A key that two rows of one table share
    // throws ConfigError (table, the later row, key column); the indexes after it stay empty.
    void PrepareData();
};

BOOST_DESCRIBE_STRUCT(ConfigAll, (ConfigListsFirst, ConfigListsSecond), ())

namespace ConfigIndexDetail {
[[noreturn]] void FailEmptyTable(std::string_view table);
}

// The first row of a table of constants (GameplayConfig, MainCharacter, ...). An empty table
// throws std::out_of_range naming it.
template <class Row>
const Row& FirstRow(const std::vector<Row>& list) {
    if (list.empty())
        ConfigIndexDetail::FailEmptyTable(ConfigTableName<Row>::value);
    return list.front();
}

}  // namespace Brennic::Server
