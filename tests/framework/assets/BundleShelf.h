#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Brennic::AssetBundle::Testing {

// Bundles made by a test, with the manifest that lists them: written in the content server's layout
// (one file per bundle name below a folder) or straight into a client's cache.
class BundleShelf {
public:
    // A bundle of empty templates with these names, each listed as a resource of its own name.
    // `hash` defaults to a tag of the content.
    void AddTemplates(const std::string& bundle, const std::vector<std::string>& templates,
                      std::string hash = {});
    // A bundle from a whole description; its resources are listed by the caller.
    void AddBody(const std::string& bundle, std::string body, std::string hash = {});
    void AddResource(const std::string& id, const std::string& bundle, const std::string& path = {});

    std::string ManifestJson() const;
    const std::string& HashOf(const std::string& bundle) const { return bundles_.at(bundle).hash; }
    std::string BytesOf(const std::string& bundle) const;

    // Every bundle at folder/<name> and the manifest at folder/ResourceManifest.json.
    void WriteServerLayout(const std::filesystem::path& folder) const;
    // Every bundle at dataPath/assetBundle/<name>/<hash>.
    void WriteCache(const std::filesystem::path& dataPath) const;

private:
    struct Bundle {
        std::string body;
        std::string hash;
    };
    std::map<std::string, Bundle> bundles_;
    std::vector<std::string> order_;
    std::map<std::string, std::pair<std::string, std::string>> resources_;  // id -> (path, bundle)
};

}  // namespace Brennic::AssetBundle::Testing
