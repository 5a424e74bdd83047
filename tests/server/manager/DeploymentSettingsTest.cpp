/*
 * Runs DeploymentSettings::Parse over the deployment file in the source tree and over literal
 * JSON, good and bad. The first test checks the form of the values, not the values themselves, so
 * the file can change its settings without breaking it. The second expects a bad text to throw
 * std::runtime_error with a message that leads to the fault.
 */
#include "server/manager/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Brennic::Server {
namespace {

TEST(DeploymentSettingsTest, ShippedFileHoldsEverySettingInItsForm) {
    std::ifstream file(std::string(EMBERLODE_SOURCE_DIR) + "/app/deployment.json");
    const DeploymentSettings settings =
        DeploymentSettings::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
    EXPECT_EQ(settings.portalUrl.rfind("https://", 0), 0u);
    EXPECT_NE(settings.portalUrl.back(), '/');
    EXPECT_EQ(settings.portalToken.size(), 32u);
    EXPECT_EQ(settings.portalToken.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    EXPECT_EQ(settings.loginPassword.size(), 4u);
    EXPECT_EQ(settings.loginPassword.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(settings.storePackageId.empty());
}

TEST(DeploymentSettingsTest, KeysAreReadInOrderAndAFaultNamesTheKeyButNeverTheValue) {
    const DeploymentSettings settings =
        DeploymentSettings::Parse(R"({"pinnedKeys":{"cdn":"c","portal":"p","logic":["l0","l1"]},"extra":1})");
    EXPECT_EQ(settings.pinnedKeys.cdn, "c");
    EXPECT_EQ(settings.pinnedKeys.portal, "p");
    // Two given entries fill the first two slots and the others stay empty; the unknown key
    // "extra" is passed over.
    EXPECT_EQ(settings.pinnedKeys.logic, (std::array<std::string, 4>{"l0", "l1", "", ""}));
    EXPECT_TRUE(settings.portalUrl.empty());

    // Each text is paired with a fragment its message must hold. The last text breaks off inside a
    // string, so only a general phrase is expected.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"loginPassword":4321})", "\".loginPassword\""},
        {R"({"portalToken":["secret-token"]})", "\".portalToken\""},
        {R"({"pinnedKeys":{"logic":["a","b","c","d","e"]}})", "more than four"},
        {R"({"portalToken":"secret-token)", "deployment settings"},
    };
    for (const auto& [text, named] : faults) {
        try {
            DeploymentSettings::Parse(text);
            ADD_FAILURE() << text << " was read";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(named), std::string::npos) << message;
            EXPECT_EQ(message.find("4321"), std::string::npos) << message;
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace Brennic::Server
