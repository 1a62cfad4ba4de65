#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ScriptedService.h"
#include "link/RPCClient.h"
#include "support/AwaitTask.h"

namespace drevik::test {

// A started client on a scripted service of its own.
class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.listen());
        client = std::make_unique<link::RPCClient>(service.basePath());
        await(client->start());
    }
    void TearDown() override { client.reset(); }

    ScriptedService service;
    std::unique_ptr<link::RPCClient> client;
};

}  // namespace drevik::test
