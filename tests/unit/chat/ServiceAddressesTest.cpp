#include "Quillmoth/Chat/ServiceAddresses.h"

#include "Foundation/Log.h"
#include "Platform/Fake/FakeUserDefaults.h"
#include "Quillmoth/Chat/ChatRequests.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillmoth {
namespace {

class ServiceAddressOrder : public testing::Test {
protected:
    ServiceAddressOrder() { unsetenv("QUILLMOTH_OPENAI_BASE_URL"); }

    ~ServiceAddressOrder() override { unsetenv("QUILLMOTH_OPENAI_BASE_URL"); }

    std::string openAI() { return serviceAddresses(defaults).openAI; }

    platform::FakeUserDefaults defaults;
    std::vector<std::string> log;
    ScopedLogCapture capture{[this](std::string line) { log.push_back(std::move(line)); }};
};

TEST_F(ServiceAddressOrder, EnvironmentThenDefaultsThenBuiltIn) {
    EXPECT_EQ(openAI(), "https://api.openai.com");
    defaults.set("openAIBaseURL", "http://relay.example:8080/openai/");
    EXPECT_EQ(openAI(), "http://relay.example:8080/openai");
    setenv("QUILLMOTH_OPENAI_BASE_URL", " http://[::1]:9//\n", 1);
    EXPECT_EQ(openAI(), "http://[::1]:9");
    setenv("QUILLMOTH_OPENAI_BASE_URL", "", 1);
    EXPECT_EQ(openAI(), "http://relay.example:8080/openai");
    EXPECT_TRUE(log.empty());
}

TEST_F(ServiceAddressOrder, AnUnusableAddressIsPassedOverWithALineThatNamesTheSetting) {
    setenv("QUILLMOTH_OPENAI_BASE_URL", "https://user:secret@relay.example", 1);
    defaults.set("openAIBaseURL", "relay.example");
    EXPECT_EQ(openAI(), "https://api.openai.com");
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0].find("secret"), std::string::npos);
    EXPECT_NE(log[0].find("QUILLMOTH_OPENAI_BASE_URL"), std::string::npos);
    EXPECT_NE(log[1].find("openAIBaseURL"), std::string::npos);
}

TEST(ServiceAddress, IsAnHTTPURLOfSchemeHostPortAndPath) {
    for (const char* address : {"http://h", "HTTPS://Relay.example", "http://127.0.0.1:1", "http://[::1]",
                                "https://h:65535/a/b%20c", "http://h/v1;x=1"})
        EXPECT_TRUE(isServiceAddress(address)) << address;
    for (const char* address : {"",
                                "h",
                                "ftp://h",
                                "http:/h",
                                "http://",
                                "http:///path",
                                "http://:80",
                                "http://h:",
                                "http://h:0",
                                "http://h:65536",
                                "http://h:8a",
                                "http://u@h",
                                "http://u:p@h:1",
                                "http://h?x=1",
                                "http://h/#x",
                                "http://h/a b",
                                "http://h\r\nX: y",
                                "http://[::1",
                                "http://[]",
                                "http://a]b",
                                "http://h\\@evil"})
        EXPECT_FALSE(isServiceAddress(address)) << address;
}

} // namespace
} // namespace quillmoth
