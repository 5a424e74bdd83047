#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "platform/json/Json.h"
#include "platform/math/SlotMap.h"

namespace Brennic::AssetBundle {

// A table keyed by name that keeps the document's order (the manifest's bundles are fetched in it).
template <class V>
using ManifestTable = Engine::SlotMap<std::string, V>;

// One bundle the client must hold: the version tag of its content, which names the cached file.
struct DownloadFileContent {
    std::string Hash;
};
BOOST_DESCRIBE_STRUCT(DownloadFileContent, (), (Hash))

// One resource the game may ask for by id: the bundle that holds it and, for a scene, its path in
// that bundle (carried for every resource).
struct AssetResourceContent {
    std::string Path;
    std::string BundleName;
};
BOOST_DESCRIBE_STRUCT(AssetResourceContent, (), (Path, BundleName))

// A manifest that cannot be used: not JSON, not of the manifest's shape, or naming a bundle or hash
// that is not a safe relative name.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The content manifest "ResourceManifest.json": every bundle the client must hold and every resource
// it may ask for. A document that lacks a table gives an empty one.
struct DownloadManifest {
    ManifestTable<DownloadFileContent> BundleFiles;
    ManifestTable<AssetResourceContent> AssetResources;

    // Reads and checks a manifest. Bundle names are relative paths of segments made of letters,
    // digits, '.', '_' and '-' joined by '/', with no empty, "." or ".." segment; a hash is one such
    // segment. Anything else throws ManifestError, which says what and where.
    static DownloadManifest Parse(std::string_view text);

    // Whether `name` is a safe bundle name (several segments) or hash (one segment).
    static bool IsSafeBundleName(std::string_view name);
    static bool IsSafeHash(std::string_view hash);
};
BOOST_DESCRIBE_STRUCT(DownloadManifest, (), (BundleFiles, AssetResources))

}  // namespace Brennic::AssetBundle

namespace Engine::Json {

// A JSON object read into a table in the document's order; a repeated key keeps its first place.
template <class V>
struct Converter<Engine::SlotMap<std::string, V>> {
    static void Read(const Value& v, Engine::SlotMap<std::string, V>& out, Context& c) {
        if (!v.IsObject())
            c.Fail("expected an object");
        out.Clear();
        for (const Value::Member member : v.Members()) {
            auto scope = c.Key(member.key);
            V value{};
            ReadValue(member.value, value, c);
            out.Set(std::string(member.key), std::move(value));
        }
    }
    static void Write(const Engine::SlotMap<std::string, V>& table, Writer& w) {
        w.BeginObject({}, table.Count());
        for (const auto& [key, value] : table) {
            w.Key(key);
            WriteInto(value, w);
        }
        w.EndObject();
    }
};

}  // namespace Engine::Json
