/*
 * Checks the small link helpers: the private address test, the conversion of JSON lists and
 * threshold names, and the mapping between procedures and their names.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "link/api/LinkHelpers.h"
#include "link/api/RPCProcedureName.h"
#include "link/core/ServiceEvents.h"

using namespace drevik::link;

namespace {

TEST(IsPrivateIp, Ranges) {
    const struct {
        const char* text;
        bool privateIp;
    } cases[] = {
        {"10.0.0.1", true},       {"172.16.0.1", true},
        {"172.31.255.255", true}, {"172.32.0.1", false},
        {"172.15.0.1", false},    {"192.168.1.1", true},
        {"192.169.1.1", false},   {"8.8.8.8", false},
        {"1.2.3", false},         {"", false},
        {"10.0.0.1.5", false},    {"10.999.999.999", true},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(isPrivateIp(row.text), row.privateIp) << row.text;
    }
    for (const char* text : {"10.0.0.x", "abc", "10..0.1", "1.2.3."}) {
        EXPECT_THROW(isPrivateIp(text), std::invalid_argument) << text;
    }
}

// Nested objects are written without quotes, and an unknown threshold name such as "HIGH" becomes
// normal.
TEST(LinkHelpers, ListItemsAsTextAndThresholds) {
    EXPECT_EQ(listDynamicToListString(Json::parse(R"(["a",3,true,null,{"k":"v"}])")),
              (std::vector<std::string>{"a", "3", "true", "null", "{k: v}"}));
    EXPECT_EQ(thresholdFromString("severely_Exceeded"), ConsumptionThreshold::severly_exceeded);
    EXPECT_EQ(thresholdFromString("HIGH"), ConsumptionThreshold::normal);
}

// Names must survive the trip to text and back, and the lookup respects case: "dataSources" is
// found, "datasources" is not.
TEST(RPCProcedureName, EveryNameAsWritten) {
    EXPECT_EQ(kRPCProcedureCount, 78u);
    for (std::size_t i = 0; i < kRPCProcedureCount; ++i) {
        const auto name = static_cast<RPCProcedureName>(i);
        EXPECT_EQ(rpcProcedureNameFromName(toString(name)), name);
    }
    EXPECT_EQ(toString(RPCProcedureName::do_brelloc_mode_start_with_dataSources),
              "do_brelloc_mode_start_with_dataSources");
    EXPECT_FALSE(rpcProcedureNameFromName("do_brelloc_mode_start_with_datasources"));
    EXPECT_EQ(toString(RPCProcedureName::shutdown), "shutdown");
}

}  // namespace
