/*
 * Starts a scripted HTTPS server as a Node process and builds the addresses that tell it how to
 * answer. The whole reply is written into the path of the base address, so a test chooses an
 * answer by choosing an address. In the other direction the process prints a line for each event,
 * and Requests and Aborts parse those lines afresh on every call.
 */
#include "tests/server/manager/GameServerPeer.h"

namespace Brennic::Server::Testing {

namespace {

std::string Base64Url(std::string_view text) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const unsigned char c : text) {
        // Old bits run off the top of the unsigned value harmlessly, since at most 12 bits are
        // pending here.
        value = (value << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kDigits[(value >> bits) & 63];
        }
    }
    // The 2 or 4 bits left over are filled with zeros on the right, with no "=" added: "{}"
    // becomes "e30".
    if (bits > 0)
        out += kDigits[(value << (6 - bits)) & 63];
    // Empty text still needs a path segment. A lone "-" cannot be mistaken for encoded text, as
    // one byte already gives two digits.
    return out.empty() ? "-" : out;
}

std::optional<std::string> OptionalString(const boost::json::value& v) {
    if (v.is_null())
        return std::nullopt;
    return std::string(v.as_string());
}

}  // namespace

GameServerPeer::GameServerPeer() {
    // The key files lie in dir_, which is declared before process_ and so is removed after the
    // process object is destroyed.
    const Engine::Testing::TestCertificate key = Engine::Testing::MakeTestCertificate(dir_.path(), "game");
    publicKey_ = key.publicKeyHex;
    process_ = std::make_unique<Engine::Testing::PeerProcess>(std::vector<std::string>{
        "node", (Engine::Testing::DevServerDir() / "test-peers" / "game-server-peer.js").string(),
        key.keyFile.string(), key.certFile.string()});
    // Without this line port_ stays empty, which is what Started() reports.
    if (auto line = process_->WaitForLine("PORT "))
        port_ = line->substr(5);
}

GameServerPeer::~GameServerPeer() = default;

std::string GameServerPeer::Reply(int status, std::string_view body) const {
    return Origin() + "/reply/" + std::to_string(status) + "/" + Base64Url(body);
}

std::string GameServerPeer::Delayed(int delayMs, int status, std::string_view body) const {
    return Origin() + "/delay/" + std::to_string(delayMs) + "/" + std::to_string(status) + "/" +
           Base64Url(body);
}

std::string GameServerPeer::Hang() const {
    return Origin() + "/hang";
}

std::string GameServerPeer::Sequence(std::string_view name,
                                     const std::vector<std::pair<int, std::string>>& replies) const {
    // The script is a JSON array of pairs such as [[400,"x"],[200,"{}"]], encoded as one segment.
    boost::json::array script;
    for (const auto& [status, body] : replies)
        script.push_back(boost::json::array{status, boost::json::string(body)});
    return Origin() + "/seq/" + std::string(name) + "/" + Base64Url(boost::json::serialize(script));
}

std::string GameServerPeer::File(std::string_view path) const {
    return Origin() + "/file/" + Base64Url(path);
}

std::string GameServerPeer::Folder(std::string_view path) const {
    return Origin() + "/dir/" + Base64Url(path);
}

std::vector<PeerRequest> GameServerPeer::Requests() const {
    std::vector<PeerRequest> requests;
    for (const std::string& line : process_->Lines()) {
        if (line.rfind("REQ ", 0) != 0)
            continue;
        // A missing field or one of another type throws here, so a malformed line fails the test.
        const boost::json::object o = boost::json::parse(line.substr(4)).as_object();
        requests.push_back({static_cast<int>(o.at("id").as_int64()), std::string(o.at("method").as_string()),
                            std::string(o.at("path").as_string()), OptionalString(o.at("query")),
                            OptionalString(o.at("contentType")), OptionalString(o.at("authorization")),
                            std::string(o.at("body").as_string())});
    }
    return requests;
}

std::vector<std::pair<int, int>> GameServerPeer::Aborts() const {
    std::vector<std::pair<int, int>> aborts;
    for (const std::string& line : process_->Lines()) {
        if (line.rfind("ABORT ", 0) != 0)
            continue;
        // The search starts behind "ABORT ": in "ABORT 3 120" the space is at 7, giving the pair
        // (3, 120).
        const std::size_t space = line.find(' ', 6);
        aborts.emplace_back(std::stoi(line.substr(6, space - 6)), std::stoi(line.substr(space + 1)));
    }
    return aborts;
}

}  // namespace Brennic::Server::Testing
