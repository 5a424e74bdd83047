/*
 * Collects bundle descriptions and resource entries in memory and turns them into files for a
 * content server's folder or a client's cache. AddTemplates builds a body and hands it on through
 * AddBody and AddResource, so generated and hand-written bundles end in the same tables. The
 * writers pack the stored bodies, and the manifest takes its hashes from the same entries, so
 * files and manifest agree as long as no bundle changes between writing the two.
 */
#include "tests/framework/assets/BundleShelf.h"

#include <fstream>
#include <functional>

#include <boost/json.hpp>

#include "platform/assets/AssetBundle.h"

namespace Brennic::AssetBundle::Testing {

namespace fs = std::filesystem;

namespace {
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}
}  // namespace

void BundleShelf::AddBody(const std::string& bundle, std::string body, std::string hash) {
    // The tag is computed before the body is moved away below; it follows the content, so equal
    // bodies get equal hashes.
    if (hash.empty())
        hash = "h" + std::to_string(std::hash<std::string>{}(body) % 1000000007);
    // A bundle added again replaces its body and hash but keeps its first place in the order.
    if (!bundles_.contains(bundle))
        order_.push_back(bundle);
    bundles_[bundle] = Bundle{std::move(body), std::move(hash)};
}

void BundleShelf::AddTemplates(const std::string& bundle, const std::vector<std::string>& templates,
                               std::string hash) {
    boost::json::array objects;
    for (const std::string& name : templates) {
        objects.push_back(boost::json::object{{"name", name}});
        AddResource(name, bundle);
    }
    AddBody(bundle, boost::json::serialize(boost::json::object{{"name", bundle}, {"objects", objects}}),
            std::move(hash));
}

void BundleShelf::AddResource(const std::string& id, const std::string& bundle, const std::string& path) {
    resources_[id] = {path.empty() ? id : path, bundle};
}

std::string BundleShelf::ManifestJson() const {
    boost::json::object files;
    for (const std::string& name : order_)
        files[name] = boost::json::object{{"Hash", bundles_.at(name).hash}};
    boost::json::object resources;
    for (const auto& [id, place] : resources_)
        resources[id] = boost::json::object{{"Path", place.first}, {"BundleName", place.second}};
    return boost::json::serialize(boost::json::object{{"BundleFiles", files}, {"AssetResources", resources}});
}

std::string BundleShelf::BytesOf(const std::string& bundle) const {
    // A bundle that was not added makes at() throw std::out_of_range.
    return Engine::AssetBundle::Pack(bundles_.at(bundle).body);
}

void BundleShelf::WriteServerLayout(const fs::path& folder) const {
    for (const std::string& name : order_)
        Write(folder / name, BytesOf(name));
    Write(folder / "ResourceManifest.json", ManifestJson());
}

void BundleShelf::WriteCache(const fs::path& dataPath) const {
    for (const std::string& name : order_)
        Write(dataPath / "assetBundle" / name / bundles_.at(name).hash, BytesOf(name));
}

}  // namespace Brennic::AssetBundle::Testing
