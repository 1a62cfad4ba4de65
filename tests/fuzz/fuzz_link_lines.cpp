// Arbitrary bytes from the pipe: UTF-16 decoding in chunks cut where the input says, line
// splitting, envelope reading and the event records. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "link/core/LineSplitter.h"
#include "link/core/RPCEnvelope.h"
#include "link/core/ServiceEvents.h"
#include "link/core/Utf16LeCodec.h"

using namespace drevik::link;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t cut = data[0] % (size + 1);
    Utf16LeCodec codec;
    LineSplitter splitter;
    std::string text = codec.decode(data + 1, cut > 0 ? cut - 1 : 0);
    std::vector<std::string> lines = splitter.push(text);
    const std::size_t rest = cut > 0 ? cut : 1;
    if (rest <= size) {
        for (auto& line : splitter.push(codec.decode(data + rest, size - rest))) {
            lines.push_back(std::move(line));
        }
    }
    // The raw bytes as a line too, so the JSON reader sees UTF-8 input directly.
    lines.emplace_back(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : lines) {
        try {
            const RPCResponseWrapper envelope = RPCResponseWrapper::fromLine(line);
            try {
                (void)UserRouteEventArgs::fromJson(envelope.data).toJson().dump();
            } catch (const EventDecodeError&) {
            }
            try {
                (void)DataConsumptionEventArgs::fromJson(envelope.data).toJson().dump();
            } catch (const EventDecodeError&) {
            }
            try {
                (void)TokenManagerEventArgs::fromJson(envelope.data).toJson().dump();
            } catch (const EventDecodeError&) {
            }
        } catch (const EnvelopeDecodeError&) {
        }
    }
    return 0;
}
