/*
 * Turns the text of the content manifest into its tables and refuses it when a bundle name or hash
 * is not a plain relative name. Parse first reads the whole document, then runs IsSafeBundleName
 * and IsSafeHash over the bundle table. Both rest on the same test of one segment, so they accept
 * the same characters.
 */
#include "framework/assets/DownloadManifest.h"

namespace Brennic::AssetBundle {

namespace {

bool IsSafeSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..")
        return false;
    for (char c : segment) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

}  // namespace

bool DownloadManifest::IsSafeHash(std::string_view hash) {
    // The whole hash is tested as one segment, so a '/' in it is refused; 255 characters pass, 256
    // do not.
    return hash.size() <= 255 && IsSafeSegment(hash);
}

bool DownloadManifest::IsSafeBundleName(std::string_view name) {
    if (name.empty() || name.size() > 1024)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        // "a/b" checks "a", moves start to 2, then finds no slash and checks "b". A leading,
        // doubled or trailing slash yields an empty segment and is refused.
        if (!IsSafeSegment(name.substr(start, slash == std::string_view::npos ? slash : slash - start)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

DownloadManifest DownloadManifest::Parse(std::string_view text) {
    DownloadManifest manifest;
    try {
        const Engine::Json::Document document(text);
        if (!document.Root().IsObject())
            throw ManifestError("the asset manifest is not a JSON object");
        Engine::Json::Read(document.Root(), manifest);
    } catch (const ManifestError&) {
        // Must come before the std::exception handler: ManifestError is a std::runtime_error, so
        // that handler would rewrap its message as a JSON failure.
        throw;
    } catch (const Engine::Json::SyntaxError& e) {
        throw ManifestError(std::string("the asset manifest is not valid JSON: ") + e.what());
    } catch (const Engine::Json::Error& e) {
        throw ManifestError(std::string("the asset manifest does not have the manifest's shape: ") +
                            e.what());
    } catch (const std::exception& e) {
        throw ManifestError(std::string("the asset manifest is not valid JSON: ") + e.what());
    }
    for (const auto& [name, content] : manifest.BundleFiles) {
        if (!IsSafeBundleName(name))
            throw ManifestError("the asset manifest names an unsafe bundle \"" + name + "\"");
        if (!IsSafeHash(content.Hash))
            throw ManifestError("the asset manifest gives the bundle \"" + name + "\" an unsafe hash \"" +
                                content.Hash + "\"");
    }
    return manifest;
}

}  // namespace Brennic::AssetBundle
