#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace Brennic::Server {

// Why a configuration document was refused: the table, row (position from 0) and column at fault,
// as far as they are known, and the reason. what() names all of them, for example
//     configuration table "VipConfig", row 3, column "point": expected an integer, got string "x"
class ConfigError : public std::runtime_error {
public:
    // A fault of the document as a whole (not JSON, not an object).
    explicit ConfigError(std::string reason);
    ConfigError(std::string table, std::optional<std::size_t> row, std::string column, std::string reason);

    const std::string& Table() const { return table; }
    std::optional<std::size_t> Row() const { return row; }
    const std::string& Column() const { return column; }
    const std::string& Reason() const { return reason; }

private:
    std::string table;
    std::optional<std::size_t> row;
    std::string column;
    std::string reason;
};

}  // namespace Brennic::Server
