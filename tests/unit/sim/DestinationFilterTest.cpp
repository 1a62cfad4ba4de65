/*
 * Tests the text form of destination rules, "protocols;addresses;ports", in both directions. parse
 * turns a line into a Json object and serialise writes such an object back in one normal spelling.
 * Both report bad input by throwing FilterSyntaxError, so serialise also checks objects that did
 * not come from parse.
 */
#include <gtest/gtest.h>

#include "sim/filters/DestinationFilter.h"

namespace drevik::sim {
namespace {

TEST(DestinationFilter, LinesParseAndWriteBackInTheirNormalForm) {
    const std::vector<std::pair<const char*, const char*>> lines = {
        {"tcp;any;!80", "tcp;any;!80"},
        {"*;*;*", "any;any;any"},
        {" UDP ; 10.0.0.1 - 10.0.0.9 , !10.0.0.5 ; 53 , 2000-2050 ",
         "udp;10.0.0.1-10.0.0.9,!10.0.0.5;53,2000-2050"},
        {"icmp;192.168.1.1-8.8.8.8;any", "icmp;192.168.1.1-8.8.8.8;any"},
        {"tcp;any,!10.1.1.1;443,!8443", "tcp;any,!10.1.1.1;443,!8443"},
        {"any;2001:DB8::1-2001:db8::ff,::1;1-1024", "any;2001:db8::1-2001:db8::ff,::1;1-1024"},
        {"udp;10.0.0.7-10.0.0.7;5000-5000", "udp;10.0.0.7;5000"},
    };
    for (const auto& [line, normal] : lines) {
        SCOPED_TRACE(line);
        const Json parsed = DestinationFilter::parse(line);
        EXPECT_EQ(DestinationFilter::serialise(parsed), normal);
        EXPECT_EQ(DestinationFilter::parse(normal), parsed) << "the normal form parses the same";
    }
}

TEST(DestinationFilter, LinesThatCannotBeParsedSayWhatIsWrong) {
    // Each line is paired with a fragment its error must contain. Short and hexadecimal IPv4
    // spellings such as 1.2.3 or 0x7f.0.0.1, which some address parsers accept, are refused here.
    const std::vector<std::pair<const char*, const char*>> lines = {
        {"tcp;any", "protocols;addresses;ports"},   {"tcp;any;80;x", "protocols;addresses;ports"},
        {"tcp,udp;any;80", "single protocol"},      {"sctp;any;80", "unknown protocol"},
        {";any;80", "protocol is empty"},           {"tcp;10.0.0.300;80", "not an IP address"},
        {"tcp;;80", "addresses are empty"},         {"tcp;any;70000", "not a port number"},
        {"tcp;any;80-", "not a port number"},       {"tcp;any;!", "empty value"},
        {"tcp;any;80,,81", "empty value"},          {"tcp;10.0.0.1-::1;80", "mixes IPv4 and IPv6"},
        {"tcp;1.2.3;80", "not an IP address"},      {"tcp;10.0.0.0x1;80", "not an IP address"},
        {"tcp;0x7f.0.0.1;80", "not an IP address"}, {"tcp;10.0.0.1-10.2;80", "not an IP address"},
    };
    for (const auto& [line, fault] : lines) {
        SCOPED_TRACE(line);
        try {
            DestinationFilter::parse(line);
            // Reached only when parse did not throw. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "parsed";
        } catch (const FilterSyntaxError& error) {
            EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << error.what();
        }
    }
}

TEST(DestinationFilter, ObjectsThatAreNoRulesAreNotWritten) {
    const Json good = DestinationFilter::parse("tcp;any;80");
    // Five copies of a valid rule, each spoiled in one way, so that a refusal can only come from
    // that one change.
    std::vector<Json> bad(5, good);
    bad[0]["protocols"]["protocol"] = "sctp";
    bad[1].erase("ports");
    bad[2]["addresses"]["entries"] = Json::array({{{"from", 1}, {"to", 2}}});
    // Neither "any" nor a single entry: such a rule names no port at all.
    bad[3]["ports"] = {{"any", false}, {"entries", Json::array()}};
    // The line itself instead of its parsed object; serialise does not accept text.
    bad[4] = "tcp;any;80";
    for (const Json& rule : bad) {
        EXPECT_THROW(DestinationFilter::serialise(rule), FilterSyntaxError) << rule.dump();
    }
}

}  // namespace
}  // namespace drevik::sim
