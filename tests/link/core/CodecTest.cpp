#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/core/LineSplitter.h"
#include "link/core/RPCEnvelope.h"
#include "link/core/Utf16LeCodec.h"

using namespace drevik::link;

namespace {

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
    for (std::size_t i = 0; i < longLine.size(); i += 512) {
        longChunks.push_back(longLine.substr(i, 512));
    }
    longChunks.back() += "\r\n";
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

TEST(Utf16LeCodec, RoundTripsAndKeepsSplitUnitsForTheNextChunk) {
    const std::string text = "Zürich → 東京 😀 end";
    const auto bytes = Utf16LeCodec::encode(text);
    ASSERT_EQ(bytes.size() % 2, 0u);
    // Every split point, including inside a code unit and between surrogate halves.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        Utf16LeCodec codec;
        std::string decoded = codec.decode(bytes.data(), cut);
        decoded += codec.decode(bytes.data() + cut, bytes.size() - cut);
        EXPECT_EQ(decoded, text) << "cut at " << cut;
    }
}

TEST(Utf16LeCodec, ReplacesLoneSurrogatesAndInvalidUtf8) {
    const std::vector<std::uint8_t> loneHigh = {0x3D, 0xD8, 'a', 0};
    const std::vector<std::uint8_t> loneLow = {0x00, 0xDC, 'b', 0};
    Utf16LeCodec codec;
    EXPECT_EQ(codec.decode(loneHigh.data(), loneHigh.size()),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(codec.decode(loneLow.data(), loneLow.size()),
              "\xEF\xBF\xBD"
              "b");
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
    EXPECT_FALSE(ok.errorClass.has_value());
    EXPECT_EQ(ok.data["a"], 1);
    const auto failed =
        RPCResponseWrapper::fromLine(R"({"reqId":"r","type":"procedure","errorClass":"sdk"})");
    EXPECT_EQ(failed.errorClass, RPCErrorClass::sdk);
    EXPECT_TRUE(failed.data.is_null());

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

TEST(RPCEnvelope, RequestIdsAreVersion4Uuids) {
    const std::string a = newRequestId();
    const std::string b = newRequestId();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    for (std::size_t i : {8u, 13u, 18u, 23u}) {
        EXPECT_EQ(a[i], '-');
    }
}
