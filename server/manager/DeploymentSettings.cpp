/*
 * Turns the text of the settings file into a DeploymentSettings value. The JSON is first read into
 * structs shaped like the file, the number of logic keys is checked, and the strings are then
 * moved one by one into the result. Reading the logic keys as a list lets their number be checked
 * before they are placed in slots. Both failures throw before the result exists, so a caller never
 * gets a half-filled one.
 */
#include "server/manager/DeploymentSettings.h"

#include <boost/describe/class.hpp>
#include <stdexcept>
#include <vector>

#include "platform/json/Json.h"

namespace Brennic::Server {

namespace {

// The file's form.
struct PinnedKeysFile {
    std::string cdn;
    std::string portal;
    std::vector<std::string> logic;
};
struct SettingsFile {
    std::string portalUrl;
    std::string portalToken;
    std::string loginPassword;
    PinnedKeysFile pinnedKeys;
    std::string storePackageId;
    std::string realtimeHost;
    std::string supportEmail;
};
// A new setting needs its member listed here as well as a move in Parse.
BOOST_DESCRIBE_STRUCT(PinnedKeysFile, (), (cdn, portal, logic))
BOOST_DESCRIBE_STRUCT(SettingsFile, (),
                      (portalUrl, portalToken, loginPassword, pinnedKeys, storePackageId, realtimeHost,
                       supportEmail))

}  // namespace

DeploymentSettings DeploymentSettings::Parse(std::string_view text) {
    SettingsFile file;
    try {
        file = Engine::Json::Parse<SettingsFile>(text);
    } catch (const Engine::Json::Error& e) {
        // The reader's reason may quote the value, which may be a secret.
        throw std::runtime_error("deployment settings: the value at \"" + e.Path() +
                                 "\" is malformed or of the wrong kind");
    }
    // This must run before the copy loop, which indexes the slots without a check of its own. A
    // list of two keys fills slots 0 and 1 and leaves the others as PinnedKeys made them.
    if (file.pinnedKeys.logic.size() > PinnedKeys{}.logic.size())
        throw std::runtime_error("deployment settings: \"pinnedKeys.logic\" holds more than four keys");
    DeploymentSettings settings;
    settings.portalUrl = std::move(file.portalUrl);
    settings.portalToken = std::move(file.portalToken);
    settings.loginPassword = std::move(file.loginPassword);
    settings.pinnedKeys.cdn = std::move(file.pinnedKeys.cdn);
    settings.pinnedKeys.portal = std::move(file.pinnedKeys.portal);
    for (std::size_t i = 0; i < file.pinnedKeys.logic.size(); ++i)
        settings.pinnedKeys.logic[i] = std::move(file.pinnedKeys.logic[i]);
    settings.storePackageId = std::move(file.storePackageId);
    settings.realtimeHost = std::move(file.realtimeHost);
    if (!file.supportEmail.empty())
        settings.supportEmail = std::move(file.supportEmail);
    return settings;
}

}  // namespace Brennic::Server
