/*
 * Checks how the manifest text is parsed: which documents are accepted, in which order their
 * entries are kept, and with which message a bad one is refused. Parse either returns a complete
 * manifest or throws ManifestError, and the name and hash checks are also called directly. Those
 * checks matter because bundle names and hashes become folder and file names in the cache.
 */
#include "framework/assets/DownloadManifest.h"

#include <gtest/gtest.h>

namespace Brennic::AssetBundle {
namespace {

// The names are in neither alphabetical nor reverse order, so a sorted map would fail the
// comparison. The extra field and the unknown table must be skipped without an error, and absent
// tables read as empty ones.
TEST(DownloadManifestTest, ReadsBothTablesInTheDocumentsOrder) {
    const DownloadManifest manifest = DownloadManifest::Parse(R"({
        "BundleFiles": {"zeta": {"Hash": "h1"}, "heroes/ch01": {"Hash": "9f2c"}, "alpha": {"Hash": "h3"}},
        "AssetResources": {"PRB_CH01": {"Path": "PRB_CH01", "BundleName": "heroes/ch01", "Extra": 1}},
        "Unknown": []})");
    std::vector<std::string> order;
    for (const auto& [name, content] : manifest.BundleFiles)
        order.push_back(name + "=" + content.Hash);
    EXPECT_EQ(order, (std::vector<std::string>{"zeta=h1", "heroes/ch01=9f2c", "alpha=h3"}));
    ASSERT_NE(manifest.AssetResources.Find("PRB_CH01"), nullptr);
    EXPECT_EQ(manifest.AssetResources.Find("PRB_CH01")->BundleName, "heroes/ch01");

    const DownloadManifest empty = DownloadManifest::Parse("{}");
    EXPECT_TRUE(empty.BundleFiles.Empty());
    EXPECT_TRUE(empty.AssetResources.Empty());
}

TEST(DownloadManifestTest, RefusesWhatIsNotAManifestOrNamesAnUnsafePath) {
    // Each reason is a fragment looked for in the exception's message, so rewording a message can
    // break a case. An entry without a hash, as in {"a": {}}, has the right shape and is refused
    // by the hash check instead.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"BundleFiles\": {", "not valid JSON"},
        {"null", "not a JSON object"},
        {"[]", "not a JSON object"},
        {R"({"BundleFiles": []})", "shape"},
        {R"({"BundleFiles": {"a": {"Hash": 7}}})", "shape"},
        {R"({"AssetResources": {"x": "y"}})", "shape"},
        {R"({"BundleFiles": {"a": {}}})", "unsafe hash"},
        {R"({"BundleFiles": {"../../etc": {"Hash": "h"}}})", "unsafe bundle"},
        {R"({"BundleFiles": {"/etc/passwd": {"Hash": "h"}}})", "unsafe bundle"},
        {R"({"BundleFiles": {"a//b": {"Hash": "h"}}})", "unsafe bundle"},
        {R"({"BundleFiles": {"a/./b": {"Hash": "h"}}})", "unsafe bundle"},
        {R"({"BundleFiles": {"a/": {"Hash": "h"}}})", "unsafe bundle"},
        {R"({"BundleFiles": {"a\\b": {"Hash": "h"}}})", "unsafe bundle"},
        {R"({"BundleFiles": {"a b": {"Hash": "h"}}})", "unsafe bundle"},
        {R"({"BundleFiles": {"a": {"Hash": ".."}}})", "unsafe hash"},
        {R"({"BundleFiles": {"a": {"Hash": "x/../../y"}}})", "unsafe hash"},
        {R"({"BundleFiles": {"a": {"Hash": "C:evil"}}})", "unsafe hash"},
    };
    for (const auto& c : cases) {
        // The failure is added by hand so that one wrongly accepted text does not stop the
        // remaining cases.
        try {
            DownloadManifest::Parse(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const ManifestError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.text << "\n  " << e.what();
        }
    }
    // A single slash between name parts is allowed in a bundle name, and a hash may hold dots and
    // dashes.
    EXPECT_TRUE(DownloadManifest::IsSafeBundleName("environments/env_forest"));
    EXPECT_TRUE(DownloadManifest::IsSafeHash("0a1b2c3d-v2.final"));
}

}  // namespace
}  // namespace Brennic::AssetBundle
