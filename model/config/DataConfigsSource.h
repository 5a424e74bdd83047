#pragma once

#include <functional>

namespace Brennic::Server {

class ConfigAll;

// Where the parts below the server manager find the configuration document in force (the server
// manager's `DataConfigs`): the layer that holds the document fills the source in (the server
// manager, or a test); the battle configuration holder and the local notifications read it. Kept by
// the current world. Main thread only.
class DataConfigsSource {
public:
    DataConfigsSource() = delete;

    static void Set(std::function<const ConfigAll*()> source);
    // The document in force; null when no source is set or it gives none.
    static const ConfigAll* Current();
};

}  // namespace Brennic::Server
