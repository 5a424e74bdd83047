#include "model/config/ConfigTableReader.h"

#include "model/config/ConfigError.h"

namespace Brennic::Server::ConfigReading {

std::string KindOf(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "a boolean";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            return "a number";
        case boost::json::kind::string:
            return "a string";
        case boost::json::kind::array:
            return "an array";
        case boost::json::kind::object:
            return "an object";
    }
    return "a value";
}

void FailMissingTable(std::string_view table) {
    throw ConfigError(std::string(table), std::nullopt, {}, "the table is missing");
}

void FailNotArray(std::string_view table, const boost::json::value& member) {
    throw ConfigError(std::string(table), std::nullopt, {},
                      "expected an array of rows, got " + KindOf(member));
}

void FailColumn(std::string_view table, std::size_t row, const Engine::Json::Error& error) {
    // Rows are flat, so the path within a row is ".<column>" (or empty for the row itself).
    std::string column = error.Path();
    if (!column.empty() && column.front() == '.')
        column.erase(0, 1);
    throw ConfigError(std::string(table), row, std::move(column), error.Reason());
}

void CheckRow(std::string_view table, std::size_t row, const boost::json::value& value,
              std::string_view keyColumn, bool stringKey) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw ConfigError(
            std::string(table), row, {},
            value.is_null() ? "the row is null" : "expected a row object, got " + KindOf(value));
    if (stringKey) {
        const boost::json::value* key = object->if_contains(keyColumn);
        if (!key || key->is_null())
            throw ConfigError(std::string(table), row, std::string(keyColumn), "the row has no key");
    }
}

}  // namespace Brennic::Server::ConfigReading
