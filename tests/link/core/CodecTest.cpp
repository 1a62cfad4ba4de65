/*
 * Checks the layers between raw bytes and a decoded message, each on its own and without a link.
 * The UTF-16 codec turns bytes into text, the splitter cuts text into lines, and the envelope code
 * reads and writes one line as JSON. Codec and splitter carry state from one chunk to the next, so
 * their tests cut the same input at different places and expect the same result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/core/JsonDepthLimit.h"
#include "link/core/LineSplitter.h"
#include "link/core/RPCEnvelope.h"
#include "link/core/Utf16LeCodec.h"

using namespace drevik::link;

namespace {

// Feeds the chunks to one splitter and gathers the finished lines. Text without a terminator stays
// in the splitter and is not in the result.
std::vector<std::string> split(const std::vector<std::string>& chunks) {
    LineSplitter splitter;
    std::vector<std::string> lines;
    for (const auto& chunk : chunks) {
        for (auto& line : splitter.push(chunk)) {
            lines.push_back(line);
        }
    }
    return lines;
}

struct SplitCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
};

}  // namespace

TEST(LineSplitter, EndsLinesOnEveryTerminatorAcrossChunks) {
    const std::string longLine(3000, 'x');
    std::vector<std::string> longChunks;
    // 3000 characters in pieces of 512 make five full chunks and one of 440; only the last gets
    // the terminator.
    for (std::size_t i = 0; i < longLine.size(); i += 512) {
        longChunks.push_back(longLine.substr(i, 512));
    }
    longChunks.back() += "\r\n";
    // After a CR the splitter has to remember that an LF may follow. "a\r" then "\nb" is one line
    // end, while "a\r" then "\rb" is two and gives an empty line. An empty chunk in between must
    // not clear that memory.
    const std::vector<SplitCase> cases = {
        {"crlf", {"a\r\nb\r\n"}, {"a", "b"}},
        {"lone cr and lone lf", {"a\rb\nc\r\n"}, {"a", "b", "c"}},
        {"cr|lf split across chunks gives no empty line", {"a\r", "\nb\r\n"}, {"a", "b"}},
        {"two terminators in a row give an empty line", {"a\n\nb\n"}, {"a", "", "b"}},
        {"cr at chunk end then text", {"a\r", "b\n"}, {"a", "b"}},
        {"cr at chunk end then cr", {"a\r", "\rb\n"}, {"a", "", "b"}},
        {"unfinished line waits", {"abc", "def"}, {}},
        {"line in many chunks", longChunks, {longLine}},
        {"empty chunks change nothing", {"a\r", "", "\n"}, {"a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split(c.chunks), c.lines) << c.name;
    }
}

// The limit counts the text without its terminator: eight characters and a newline pass, nine do
// not. Lines finished before the overflow are still delivered, as "a" is in the fourth case.
TEST(LineSplitter, ALineThatPassesTheLimitOverflowsAndNothingAfterItIsKept) {
    struct LimitCase {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<std::string> lines;
        bool overflowed;
    };
    // A limit of 8 bytes per line.
    const std::vector<LimitCase> cases = {
        {"a line of exactly the limit", {"12345678\n"}, {"12345678"}, false},
        {"the limit reached across chunks", {"1234", "5678", "\n"}, {"12345678"}, false},
        {"one byte more, never ended", {"1234", "56789"}, {}, true},
        {"one byte more, ended in the same chunk", {"a\n123456789\nb\n"}, {"a"}, true},
        {"the lines after an overflow are ignored", {"123456789", "\nok\n"}, {}, true},
    };
    for (const auto& c : cases) {
        LineSplitter splitter(8);
        std::vector<std::string> lines;
        for (const auto& chunk : c.chunks) {
            for (auto& line : splitter.push(chunk)) {
                lines.push_back(line);
            }
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(splitter.overflowed(), c.overflowed) << c.name;
        // Holds after an overflow too, so a peer that never ends its line cannot make the buffer
        // grow.
        EXPECT_LE(splitter.pending().size(), 8u) << c.name;
    }
}

TEST(Utf16LeCodec, RoundTripsAndKeepsSplitUnitsForTheNextChunk) {
    const std::string text = "Zürich → 東京 😀 end";
    const auto bytes = Utf16LeCodec::encode(text);
    ASSERT_EQ(bytes.size() % 2, 0u);
    // Every split point, including inside a code unit and between surrogate halves.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        // A new codec for each cut, because it holds back an odd byte or a high surrogate until
        // the next chunk. The first and the last cut pass one empty chunk.
        Utf16LeCodec codec;
        std::string decoded = codec.decode(bytes.data(), cut);
        decoded += codec.decode(bytes.data() + cut, bytes.size() - cut);
        EXPECT_EQ(decoded, text) << "cut at " << cut;
    }
}

TEST(Utf16LeCodec, ReplacesLoneSurrogatesAndInvalidUtf8) {
    const std::vector<std::uint8_t> loneHigh = {0x3D, 0xD8, 'a', 0};
    const std::vector<std::uint8_t> loneLow = {0x00, 0xDC, 'b', 0};
    // The same codec decodes both inputs, so the first must leave nothing behind that would pair
    // with the low surrogate of the second.
    Utf16LeCodec codec;
    // The expected text is two literals because 'a' is a hex digit and would otherwise be read as
    // part of the \xBD escape; the same goes for 'b' below.
    EXPECT_EQ(codec.decode(loneHigh.data(), loneHigh.size()),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(codec.decode(loneLow.data(), loneLow.size()),
              "\xEF\xBF\xBD"
              "b");
    // C3 opens a two-byte UTF-8 sequence that never gets its second byte. It becomes U+FFFD, in
    // little-endian order FD FF.
    const auto encoded = Utf16LeCodec::encode(std::string("x\xC3", 2));
    EXPECT_EQ(encoded, (std::vector<std::uint8_t>{'x', 0, 0xFD, 0xFF}));
}

TEST(RPCEnvelope, WritesRequestKeysInOrderOnOneLine) {
    RPCRequestWrapper request;
    request.reqId = "id-1";
    request.procedure = "get_route";
    request.data = Json{{"routeId", 3}};
    EXPECT_EQ(
        request.toLine(),
        R"({"reqId":"id-1","type":"procedure","procedure":"get_route","data":{"routeId":3}})");
}

TEST(RPCEnvelope, ReadsAnswersAndRejectsWhatItCannotRead) {
    const auto ok = RPCResponseWrapper::fromLine(
        R"({"reqId":"r","type":"procedure","data":{"a":1},"errorClass":null})");
    EXPECT_EQ(ok.reqId, "r");
    // A null errorClass reads the same as none at all: the call succeeded.
    EXPECT_FALSE(ok.errorClass.has_value());
    EXPECT_EQ(ok.data["a"], 1);
    const auto failed =
        RPCResponseWrapper::fromLine(R"({"reqId":"r","type":"procedure","errorClass":"sdk"})");
    EXPECT_EQ(failed.errorClass, RPCErrorClass::sdk);
    // A missing data key is accepted and gives null.
    EXPECT_TRUE(failed.data.is_null());

    // Apart from the first three, each text is an object with a single defect: a key missing, of
    // the wrong type or with an unknown value.
    const char* unreadable[] = {
        "",
        "not json",
        "[1,2]",
        R"({"type":"event","data":{}})",
        R"({"reqId":5,"type":"event"})",
        R"({"reqId":"r","type":"other"})",
        R"({"reqId":"r","type":"procedure","errorClass":"boom"})",
        R"({"reqId":"r","type":"procedure","errorClass":3})",
        R"({"reqId":"r"})",
    };
    for (const char* line : unreadable) {
        EXPECT_THROW(RPCResponseWrapper::fromLine(line), EnvelopeDecodeError) << line;
    }
}

TEST(RPCEnvelope, ABodyNestedPastTheLimitStillGivesItsEnvelopeButIsMarked) {
    // nested(2) gives "[[]]", so the argument is the number of open arrays at the deepest point.
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    const auto envelope = [](const std::string& data) {
        return R"({"reqId":"r","type":"procedure","data":)" + data + R"(,"errorClass":null})";
    };
    const auto atLimit = RPCResponseWrapper::fromLine(envelope(nested(kMaxBodyDepth)));
    EXPECT_FALSE(atLimit.nestedTooDeeply);
    // A hundred thousand levels: read without recursing, the deep part left out; the keys after
    // it still count.
    for (const std::size_t depth : {kMaxBodyDepth + 1, std::size_t{100'000}}) {
        const auto deep = RPCResponseWrapper::fromLine(envelope(nested(depth)));
        EXPECT_TRUE(deep.nestedTooDeeply) << depth;
        // The reqId must survive a body that is too deep, since it is what ties the answer to its
        // call.
        EXPECT_EQ(deep.reqId, "r") << depth;
        EXPECT_FALSE(deep.errorClass.has_value()) << depth;
    }
    const auto inObject = RPCResponseWrapper::fromLine(
        R"({"reqId":"e","type":"event","data":{"a":)" + nested(100'000) + R"(,"b":2}})");
    EXPECT_TRUE(inObject.nestedTooDeeply);
    // Reading goes on after the deep value has closed, so the sibling behind it is kept.
    EXPECT_EQ(inObject.data["b"], 2);
    // Excess depth is only marked, but brackets that never close are broken JSON and still throw.
    EXPECT_THROW(RPCResponseWrapper::fromLine(std::string(100'000, '[')), EnvelopeDecodeError);
}

// The bounded parse builds the tree the library's own parser builds: member order, the last value
// of a repeated key in its first place, every kind of number, empty and nested containers.
TEST(RPCEnvelope, TheBoundedParseBuildsWhatTheLibraryParserBuilds) {
    const char* texts[] = {
        R"({"b":1,"a":[1,-2,3.5,"x",true,false,null],"c":{"z":{},"y":[],"x":{"k":[{"n":1}]}}})",
        R"({"k":1,"j":{"deep":[1,2]},"k":{"again":true},"l":"\u00e9\n"})",
        R"([[],[[]],{"a":[{"b":[{"c":18446744073709551615}]}]},-9223372036854775808,1e300])",
        R"("text")",
        "42",
        "null",
    };
    for (const char* text : texts) {
        const BoundedParseResult parsed = parseJsonBounded(text, 64);
        EXPECT_FALSE(parsed.nestedTooDeeply) << text;
        // Comparing the dumped text makes the order of the keys and the form of the numbers count.
        // The samples include the largest unsigned and the smallest signed 64-bit integer.
        EXPECT_EQ(parsed.value.dump(), Json::parse(text).dump()) << text;
    }
    for (const char* broken : {R"({"a":1,)", "[1,2", R"({"a" 1})", ""}) {
        // Broken text gives a discarded value instead of an exception, so callers have to test for
        // it.
        EXPECT_TRUE(parseJsonBounded(broken, 64).value.is_discarded()) << broken;
    }
}

TEST(RPCEnvelope, RequestIdsAreVersion4Uuids) {
    const std::string a = newRequestId();
    const std::string b = newRequestId();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    // In the 8-4-4-4-12 layout index 14 opens the third group and holds the version. Index 19
    // opens the fourth, whose top bits are 10, which leaves 8, 9, a or b.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    for (std::size_t i : {8u, 13u, 18u, 23u}) {
        EXPECT_EQ(a[i], '-');
    }
}
