#include "model/config/ConfigIndex.h"

#include <charconv>
#include <stdexcept>

#include "model/config/ConfigAll.h"
#include "model/config/ConfigError.h"

namespace Brennic::Server {

namespace ConfigIndexDetail {

std::string KeyText(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

std::string KeyText(int key) {
    return std::to_string(key);
}

std::string KeyText(float key) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, key).ptr;
    return std::string(buffer, end);
}

void FailMissingKey(std::string_view table, const std::string& key) {
    throw std::out_of_range("configuration table \"" + std::string(table) + "\" has no row with key " + key);
}

void FailRepeatedKey(std::string_view table, std::size_t row, std::string_view column, const std::string& key,
                     std::size_t first) {
    throw ConfigError(std::string(table), row, std::string(column),
                      "the key " + key + " is already the key of row " + std::to_string(first));
}

void FailEmptyTable(std::string_view table) {
    throw std::out_of_range("configuration table \"" + std::string(table) + "\" has no rows");
}

}  // namespace ConfigIndexDetail

}  // namespace Brennic::Server
