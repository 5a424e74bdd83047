#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <string>

namespace Brennic::Server::SaveModel {

// The portal's verdict on the game server, read as a number: the start-up gate and the reason of a
// forced realtime disconnect.
enum class ServerStatus : int { Maintain = 0, Update = 1, None = 2 };
BOOST_DESCRIBE_ENUM(ServerStatus, Maintain, Update, None)

// The portal's version document: where the game server, the content server, the three documents
// and the realtime server are, and whether the game server is open. Also the `apiInfo` of a
// server-switch reply.
struct VersionConfigData {
    struct ApiConfig {
        std::string url;      // the game server's base address
        std::string version;  // not read
    };
    struct AssetBundlesConfig {
        std::string url;
        std::string version;  // last folder of the bundle address
    };
    struct CfgClient {
        std::string allConfig;
        std::string allSkillConfig;
        std::string localizationConfig;
    };
    struct VersionInfo {
        std::string androidAppId;  // not read
        std::string description;   // not read
        std::string iosAppId;      // not read
        ServerStatus status{};     // Maintain 0 until read
    };
    struct SocketInfo {
        std::string host;
        int port = 0;
        float idleTimeToDc = 0;   // seconds in the background before the connection drops
        float timeReconnect = 0;  // seconds a lost connection may take to come back
    };

    ApiConfig api;
    AssetBundlesConfig assetBundle;
    CfgClient cfgClient;
    VersionInfo versionInfo;
    SocketInfo socketInfo;
};

BOOST_DESCRIBE_STRUCT(VersionConfigData::ApiConfig, (), (url, version))
BOOST_DESCRIBE_STRUCT(VersionConfigData::AssetBundlesConfig, (), (url, version))
BOOST_DESCRIBE_STRUCT(VersionConfigData::CfgClient, (), (allConfig, allSkillConfig, localizationConfig))
BOOST_DESCRIBE_STRUCT(VersionConfigData::VersionInfo, (), (androidAppId, description, iosAppId, status))
BOOST_DESCRIBE_STRUCT(VersionConfigData::SocketInfo, (), (host, port, idleTimeToDc, timeReconnect))
BOOST_DESCRIBE_STRUCT(VersionConfigData, (), (api, assetBundle, cfgClient, versionInfo, socketInfo))

}  // namespace Brennic::Server::SaveModel
