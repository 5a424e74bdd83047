#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/config/ConfigAll.h"

namespace Brennic::Server {

// What reading one configuration document gave: the tables, read and indexed, or the reason there
// are none. Both empty means the document was absent: an empty body, white space or JSON null
// (there was nothing to read, and the download asks again).
struct ConfigReadResult {
    std::shared_ptr<const ConfigAll> config;
    std::string error;
};

// Keeps the configuration in force. A new document is read and indexed apart, and replaces the
// configuration in force only when both steps succeeded; a failed read leaves the previous one
// (or none) in force and reports why. Main thread only; readers may keep the shared pointer
// they took, which stays valid after a replacement.
class ConfigHolder {
public:
    // Reads and indexes a document without touching any holder. Bad input never throws: it comes
    // back as the result's error, naming the table, row and column at fault.
    static ConfigReadResult ReadDocument(std::string_view text);

    // ReadDocument, then puts the result in force when it has tables. Returns the read's result.
    ConfigReadResult Load(std::string_view text);

    // The configuration in force, or null before the first successful Load.
    const std::shared_ptr<const ConfigAll>& Current() const { return current; }

private:
    std::shared_ptr<const ConfigAll> current;
};

}  // namespace Brennic::Server
