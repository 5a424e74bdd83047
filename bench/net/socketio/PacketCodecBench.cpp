/*
 * Times turning Socket.IO packets into text and back. The encode cases build their packet once and
 * encode it in the loop; the decode cases start from finished wire text, and two of them hand the
 * decoded JSON on to a parser, so they time both steps. An argument of 0 selects the login event,
 * a larger one a filler event of about that size.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "net/socketio/Decoder.h"
#include "net/socketio/Encoder.h"
#include "net/socketio/Parser.h"
#include "net/socketio/SocketPacket.h"

namespace {

using SkeinSocketIO::Packet::EnginePacketType;
using SkeinSocketIO::Packet::SocketPacket;
using SkeinSocketIO::Packet::SocketPacketType;

const std::string kLogin =
    R"(["login",{"checkId":12,"uid":"5f8d0c1e2b3a4c5d6e7f8091","deviceId":"0d1c2b3a-4958-6776-8594-a3b2c1d0e9f8","serverId":-1,"versionId":"v0.37.1"}])";

// A payload of about `size` bytes inside an event array.
std::string EventOfSize(size_t size) {
    // The wrapper adds 20 characters, so a size of 4096 gives 4116. The filler needs no JSON
    // escaping.
    std::string json = R"(["bulk",{"text":")";
    json.append(size, 'x');
    json += R"("}])";
    return json;
}

void BM_EncodePing(benchmark::State& state) {
    const SkeinSocketIO::IO::Encoder encoder;
    const SocketPacket ping(EnginePacketType::PING);
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.Encode(ping));
}
BENCHMARK(BM_EncodePing);

void BM_EncodeEvent(benchmark::State& state) {
    const SkeinSocketIO::IO::Encoder encoder;
    const std::string json = state.range(0) == 0 ? kLogin : EventOfSize(state.range(0));
    const SocketPacket packet(EnginePacketType::MESSAGE, SocketPacketType::EVENT, 0, "/", 17, json);
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.Encode(packet));
    // Counts the JSON alone, without the packet's prefix, whereas BM_DecodeEvent counts its whole
    // text.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_EncodeEvent)->Arg(0)->Arg(4096)->Arg(65536);

void BM_DecodeEvent(benchmark::State& state) {
    const SkeinSocketIO::IO::Decoder decoder;
    // 4 is the Engine.IO message type and 2 the Socket.IO event type; the JSON follows at once,
    // with no namespace or ack id.
    const std::string text = "42" + (state.range(0) == 0 ? kLogin : EventOfSize(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder.Decode(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeEvent)->Arg(0)->Arg(4096)->Arg(65536);

void BM_DecodeAndParseEvent(benchmark::State& state) {
    const SkeinSocketIO::IO::Decoder decoder;
    const SkeinSocketIO::IO::Parser parser;
    const std::string text = R"(42["forceDisconnect",{"checkId":0,"disconnectType":1}])";
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Parse(decoder.Decode(text).json));
}
BENCHMARK(BM_DecodeAndParseEvent);

void BM_DecodeAck(benchmark::State& state) {
    const SkeinSocketIO::IO::Decoder decoder;
    const SkeinSocketIO::IO::Parser parser;
    // Reads as 4 for a message, 3 for an ack, 127 for the ack id, then the array of arguments.
    const std::string text = R"(43127["ok"])";
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.ParseAck(decoder.Decode(text).json));
}
BENCHMARK(BM_DecodeAck);

}  // namespace
