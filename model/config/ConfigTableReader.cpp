/*
 * Words the faults found while reading tables and throws them as ConfigError, with the table's
 * name and, for a fault inside a row, the row's position. CheckRow tests a row's shape and its
 * text key, while FailColumn carries over an error that the JSON layer raised for one value.
 */
#include "model/config/ConfigTableReader.h"

#include "model/config/ConfigError.h"

namespace Brennic::Server::ConfigReading {

std::string KindOf(const Engine::Json::Value& value) {
    switch (value.GetKind()) {
        case Engine::Json::Value::Kind::Null:
            return "null";
        case Engine::Json::Value::Kind::Bool:
            return "a boolean";
        case Engine::Json::Value::Kind::Int64:
        case Engine::Json::Value::Kind::Uint64:
        case Engine::Json::Value::Kind::Double:
            return "a number";
        case Engine::Json::Value::Kind::String:
            return "a string";
        case Engine::Json::Value::Kind::Array:
            return "an array";
        case Engine::Json::Value::Kind::Object:
            return "an object";
    }
    // Gives a kind outside the listed ones a text too, instead of running off the end of the
    // function.
    return "a value";
}

void FailMissingTable(std::string_view table) {
    throw ConfigError(std::string(table), std::nullopt, {}, "the table is missing");
}

void FailNotArray(std::string_view table, const Engine::Json::Value& member) {
    throw ConfigError(std::string(table), std::nullopt, {},
                      "expected an array of rows, got " + KindOf(member));
}

void FailColumn(std::string_view table, std::size_t row, const Engine::Json::Error& error) {
    // Rows are flat, so the path within a row is ".<column>" (or empty for the row itself).
    std::string column = error.Path();
    // A path of ".point" becomes the column "point"; an empty path stays empty, and the message
    // then names no column.
    if (!column.empty() && column.front() == '.')
        column.erase(0, 1);
    throw ConfigError(std::string(table), row, std::move(column), error.Reason());
}

void CheckRow(std::string_view table, std::size_t row, const Engine::Json::Value& value,
              std::string_view keyColumn, bool stringKey) {
    // Tested before the key, which is looked up as a member of the object.
    if (!value.IsObject())
        throw ConfigError(std::string(table), row, {},
                          value.IsNull() ? "the row is null" : "expected a row object, got " + KindOf(value));
    if (stringKey) {
        const std::optional<Engine::Json::Value> key = value.Find(keyColumn);
        // A null key counts as missing, but an empty string passes this check.
        if (!key || key->IsNull())
            throw ConfigError(std::string(table), row, std::string(keyColumn), "the row has no key");
    }
}

}  // namespace Brennic::Server::ConfigReading
