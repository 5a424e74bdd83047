/*
 * Composes the what() text once, at construction, from the same four parts that the accessors
 * later return separately.
 */
#include "model/config/ConfigError.h"

namespace Brennic::Server {

namespace {

std::string Message(const std::string& table, std::optional<std::size_t> row, const std::string& column,
                    const std::string& reason) {
    // An empty table name marks a fault of the whole document, so a row or column given with it is
    // left out.
    if (table.empty())
        return "configuration document: " + reason;
    std::string text = "configuration table \"" + table + "\"";
    if (row)
        text += ", row " + std::to_string(*row);
    if (!column.empty())
        text += ", column \"" + column + "\"";
    return text + ": " + reason;
}

}  // namespace

ConfigError::ConfigError(std::string reason) : ConfigError({}, std::nullopt, {}, std::move(reason)) {}

// The base is initialised before the members, so Message reads the arguments while they still hold
// their text; the moves come after.
ConfigError::ConfigError(std::string table, std::optional<std::size_t> row, std::string column,
                         std::string reason)
    : std::runtime_error(Message(table, row, column, reason)),
      table(std::move(table)),
      row(row),
      column(std::move(column)),
      reason(std::move(reason)) {}

}  // namespace Brennic::Server
