/*
 * Exercises the text form of Socket.IO packets in both directions, then the splitting of their
 * JSON payloads. An encoder turns a SocketPacket into wire text and a decoder turns that text
 * back, so the case tables pair a packet with its exact string. The parser works one layer higher,
 * on the JSON array a message carries, and yields an event name with its raw argument or the
 * contents of an acknowledgement. Malformed input must raise PacketFormatError in the decoder and
 * parser, whereas the encoder raises std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/socketio/Decoder.h"
#include "net/socketio/Encoder.h"
#include "net/socketio/PacketFormatError.h"
#include "net/socketio/Parser.h"
#include "net/socketio/SocketPacket.h"

namespace SkeinSocketIO {
namespace {

using IO::PacketFormatError;
using Packet::EnginePacketType;
using Packet::SocketPacket;
using Packet::SocketPacketType;

// The default of 0 attachments differs from the -1 that a bare SocketPacket starts with, so
// expected decoder results for types without attachments have to pass -1 explicitly.
SocketPacket Message(SocketPacketType type, int id, std::string json, int attachments = 0,
                     std::string nsp = "/") {
    return SocketPacket(EnginePacketType::MESSAGE, type, attachments, std::move(nsp), id, std::move(json));
}

TEST(SocketPacketTest, EngineOnlyPacketHasTheDefaults) {
    const SocketPacket ping(EnginePacketType::PING);
    EXPECT_EQ(ping.socketPacketType, SocketPacketType::UNKNOWN);
    EXPECT_EQ(ping.attachments, -1);
    EXPECT_EQ(ping.nsp, "/");
    EXPECT_EQ(ping.id, -1);
    EXPECT_EQ(ping.json, "");
}

TEST(EncoderTest, WritesTheWireText) {
    struct Case {
        SocketPacket packet;
        std::string text;
    };
    // Text runs in the order engine digit, Socket.IO digit, attachment count with a dash,
    // namespace with a comma, id, JSON. So 451-3[...] is 4, 5, one attachment, id 3. An id of 0 is
    // written, giving 420, while -1 writes nothing; a namespace that is / or empty is left out
    // too.
    const std::vector<Case> cases = {
        {SocketPacket(EnginePacketType::PING), "2"},
        {SocketPacket(EnginePacketType::PONG), "3"},
        {Message(SocketPacketType::EVENT, -1, R"(["login",{"checkId":0}])"), R"(42["login",{"checkId":0}])"},
        {Message(SocketPacketType::EVENT, 1, R"(["ask"])"), R"(421["ask"])"},
        {Message(SocketPacketType::EVENT, 0, R"(["ask"])"), R"(420["ask"])"},
        {Message(SocketPacketType::ACK, 12, R"(["ok"])"), R"(4312["ok"])"},
        {Message(SocketPacketType::BINARY_EVENT, 3, R"(["b",{"_placeholder":true,"num":0}])", 1),
         R"(451-3["b",{"_placeholder":true,"num":0}])"},
        {Message(SocketPacketType::EVENT, -1, R"(["x"])", 0, "/chat"), R"(42/chat,["x"])"},
        {Message(SocketPacketType::EVENT, -1, R"(["x"])", 0, ""), R"(42["x"])"},
        {Message(SocketPacketType::CONNECT, -1, ""), "40"},
    };
    const IO::Encoder encoder;
    for (const Case& c : cases)
        EXPECT_EQ(encoder.Encode(c.packet), c.text);
}

TEST(EncoderTest, RefusesATypeWithoutWireDigit) {
    const IO::Encoder encoder;
    EXPECT_THROW((void)encoder.Encode(SocketPacket()), std::invalid_argument);
    EXPECT_THROW((void)encoder.Encode(Message(SocketPacketType::UNKNOWN, -1, "")), std::invalid_argument);
}

TEST(DecoderTest, ReadsTheWireText) {
    struct Case {
        std::string text;
        SocketPacket packet;
    };
    // For engine-only packets, everything after the first digit lands in json untouched, with no
    // Socket.IO digit looked for.
    SocketPacket open(EnginePacketType::OPEN);
    open.json = R"({"sid":"abc","upgrades":[],"pingInterval":25000,"pingTimeout":5000})";
    SocketPacket probe(EnginePacketType::PING);
    probe.json = "probe";
    // Absent parts come back as id -1, attachments -1 and namespace /. In 4312[] the digits after
    // 43 run up to the bracket and form id 12; 431 stops after its id and leaves json empty.
    const std::vector<Case> cases = {
        {"2", SocketPacket(EnginePacketType::PING)},
        {"3", SocketPacket(EnginePacketType::PONG)},
        {"6", SocketPacket(EnginePacketType::NOOP)},
        {"0" + open.json, open},
        {"2probe", probe},
        {"40", Message(SocketPacketType::CONNECT, -1, "", -1)},
        {R"(42["forceDisconnect",{"checkId":0,"disconnectType":1}])",
         Message(SocketPacketType::EVENT, -1, R"(["forceDisconnect",{"checkId":0,"disconnectType":1}])", -1)},
        {R"(431["hi"])", Message(SocketPacketType::ACK, 1, R"(["hi"])", -1)},
        {R"(4312[])", Message(SocketPacketType::ACK, 12, "[]", -1)},
        {"431", Message(SocketPacketType::ACK, 1, "", -1)},
        // One stray character after the header is no payload.
        {"42x", Message(SocketPacketType::EVENT, -1, "", -1)},
        {R"(42/chat,7["x"])", Message(SocketPacketType::EVENT, 7, R"(["x"])", -1, "/chat")},
        {R"(451-["b",{"_placeholder":true,"num":0}])",
         Message(SocketPacketType::BINARY_EVENT, -1, R"(["b",{"_placeholder":true,"num":0}])", 1)},
    };
    const IO::Decoder decoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decoder.Decode(c.text), c.packet);
    }
}

TEST(DecoderTest, RefusesMalformedText) {
    // In 4299999999999[] the id digits after 42 make 99999999999, above the 2147483647 of a 32-bit
    // int, so the decoder has to refuse it rather than wrap.
    const std::vector<std::string> malformed = {
        "",                 // nothing at all
        "x",                // not a type digit
        "7",                // no such Engine.IO type
        "4",                // a message without its Socket.IO type
        "48[]",             // no such Socket.IO type
        "4a[]",             // not a digit
        "4299999999999[]",  // id beyond an int
        "45[\"b\"]",        // binary event without its attachment count
        "451[\"b\"]",       // attachment count without its dash
    };
    const IO::Decoder decoder;
    for (const std::string& text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)decoder.Decode(text), PacketFormatError);
    }
}

TEST(CodecTest, EncodedPacketsDecodeToThemselves) {
    // The first two packets pass -1 attachments because the text carries no count for them and the
    // decoder then reports -1; the helper's 0 would not survive the trip.
    const std::vector<SocketPacket> packets = {
        Message(SocketPacketType::EVENT, 5, R"(["e",{"a":[1,2]}])", -1),
        Message(SocketPacketType::ACK, 0, R"(["ok"])", -1),
        Message(SocketPacketType::BINARY_ACK, 9, R"([{"_placeholder":true,"num":0}])", 2, "/admin"),
    };
    const IO::Encoder encoder;
    const IO::Decoder decoder;
    for (const SocketPacket& packet : packets)
        EXPECT_EQ(decoder.Decode(encoder.Encode(packet)), packet);
}

TEST(ParserTest, SplitsNameAndArgument) {
    struct Case {
        std::string json;
        Events::SocketIOEvent event;
    };
    // The argument stays raw JSON text: a string keeps its quotes, and the comma inside "a,b" does
    // not split it. A lone name gives nullopt, which differs from an empty argument.
    const std::vector<Case> cases = {
        {R"(["forceDisconnect",{"checkId":0,"disconnectType":1}])",
         {"forceDisconnect", R"({"checkId":0,"disconnectType":1})"}},
        {R"(["ping"])", {"ping", std::nullopt}},
        {R"(["n",42])", {"n", "42"}},
        {R"(["s","a,b"])", {"s", R"("a,b")"}},
        // An argument that is itself an array keeps its closing bracket.
        {R"(["list",[1,[2]]])", {"list", "[1,[2]]"}},
        {R"(["o",{"a":[1]}])", {"o", R"({"a":[1]})"}},
    };
    const IO::Parser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(parser.Parse(c.json), c.event);
    }
}

TEST(ParserTest, RefusesMalformedEvents) {
    // Covers a missing name, a name that is not a string, an unclosed quote or bracket, and a
    // comma with no argument after it.
    const std::vector<std::string> malformed = {
        "", "[]", "{}", R"("x")", "[1,2]", R"(["open)", R"(["x",1)", R"(["x,1])", R"(["x",])",
    };
    const IO::Parser parser;
    for (const std::string& json : malformed) {
        SCOPED_TRACE(json);
        EXPECT_THROW((void)parser.Parse(json), PacketFormatError);
    }
}

TEST(ParserTest, UnwrapsAcknowledgements) {
    const IO::Parser parser;
    EXPECT_EQ(parser.ParseAck(R"(["hi"])"), R"("hi")");
    // Only the outer brackets are removed, so several values stay joined by their comma and the
    // result need not be a single JSON value.
    EXPECT_EQ(parser.ParseAck(R"([{"a":1},2])"), R"({"a":1},2)");
    EXPECT_EQ(parser.ParseAck("[]"), "");
    EXPECT_THROW((void)parser.ParseAck("\"hi\""), PacketFormatError);
    // A lone bracket must not count as both the opening and the closing one.
    EXPECT_THROW((void)parser.ParseAck("["), PacketFormatError);
}

}  // namespace
}  // namespace SkeinSocketIO
