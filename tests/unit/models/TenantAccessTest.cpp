#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Records.h"
#include "models/DrevikTenantAccess.h"
#include "models/JsonDecodeError.h"

using namespace drevik::models;
using drevik::test::serviceRecord;

namespace {

TEST(DrevikTenantAccess, ReadsNestedFieldsAndKeepsTheRecord) {
    Json json = serviceRecord();
    json["clientLaunch"] = Json::parse(R"({"method":"os","nativeUri":"rdp://x"})");
    const auto access = DrevikTenantAccess::fromJson(json);
    EXPECT_EQ(access.id, "svc-1");
    EXPECT_EQ(access.tenantName, "Acme");
    EXPECT_TRUE(access.active);
    EXPECT_EQ(access.clientLaunch->toString(), "{method: os, nativeUri: rdp://x}");
    EXPECT_EQ(access.toJson(), json);  // written back exactly as received, extra keys and all

    json["clientLaunch"] = "os";  // not an object: no launch, no failure
    EXPECT_FALSE(DrevikTenantAccess::fromJson(json).clientLaunch);
}

TEST(DrevikTenantAccess, RequiredParts) {
    const struct {
        const char* key;
        Json value;
    } breaks[] = {
        {"_id", nullptr},
        {"nickname", 3},
        {"publicIP", nullptr},
        {"localIP", nullptr},
        {"tenant", "Acme"},
        {"tenant", Json::object()},
        {"status", true},
        {"status", Json::parse(R"({"active":"yes"})")},
        {"localURIs", Json::array()},
    };
    for (const auto& row : breaks) {
        Json json = serviceRecord();
        json[row.key] = row.value;
        EXPECT_THROW(DrevikTenantAccess::fromJson(json), JsonDecodeError)
            << row.key << " = " << row.value.dump();
    }
}

TEST(DrevikURI, FromLocalIpOrLocalUris) {
    const struct {
        const char* localURIs;  // null: the key is absent
        const char* localIP;
        const char* text;
    } cases[] = {
        {nullptr, "http://10.8.0.3:8080/wiki", "http://10.8.0.3:8080/wiki"},
        {nullptr, "10.8.0.3", "10.8.0.3"},
        {nullptr, "10.8.0.3:22", "10.8.0.3:22"},
        {R"([{"scheme":"http","ip":"10.0.0.5","port":8080,"path":""}])", "x",
         "http://10.0.0.5:8080"},
        {R"([{"scheme":"https","ip":"10.0.0.5","host":"wiki.local","path":"a/b",
              "queries":{"q":"a b","n":"1"},"fragment":"top"}])",
         "x", "https://wiki.local/a/b?q=a+b&n=1#top"},
        {R"([{"ip":"10.0.0.5","queries":{},"fragment":""}])", "x", "//10.0.0.5"},
    };
    for (const auto& row : cases) {
        Json json = serviceRecord();
        json["localIP"] = row.localIP;
        if (row.localURIs) {
            json["localURIs"] = Json::parse(row.localURIs);
        }
        const auto access = DrevikTenantAccess::fromJson(json);
        EXPECT_EQ(access.localURI.toString(), row.text);
        EXPECT_EQ(access.localURI.strUrl, row.localIP);
        EXPECT_EQ(access.localIP, row.localIP);
    }
}

TEST(DrevikURI, ItemIpMustBeText) {
    Json json = serviceRecord();
    json["localURIs"] = Json::parse(R"([{"host":"h"}])");
    EXPECT_THROW(DrevikTenantAccess::fromJson(json), JsonDecodeError);
    json["localURIs"] = Json::parse(R"([{"ip":"1.2.3.4","port":"80"}])");
    EXPECT_THROW(DrevikTenantAccess::fromJson(json), JsonDecodeError);
}

}  // namespace
