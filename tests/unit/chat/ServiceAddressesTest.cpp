#include "Quillmoth/Chat/ServiceAddresses.h"

#include "Quillmoth/Chat/ChatRoute.h"
#include "tests/unit/PlatformFixture.h"

namespace quillmoth {
namespace {

class ChatRoutes : public PlatformFixture {
protected:
    /// The address, or the words of the refusal.
    std::string way() {
        const auto route = chatRoute(defaults);
        return route ? route->address : route.error().description;
    }

    platform::FakeUserDefaults& defaults = platform.userDefaults;
};

TEST_F(ChatRoutes, EnvironmentThenDefaultsThenBuiltIn) {
    defaults.set("openapikey", "k");
    EXPECT_EQ(way(), "https://api.openai.com");
    defaults.set("openAIBaseURL", "https://relay.example:8080/openai/");
    EXPECT_EQ(way(), "https://relay.example:8080/openai");
    setenv("QUILLMOTH_OPENAI_BASE_URL", " http://[::1]:9//\n", 1);
    EXPECT_EQ(way(), "http://[::1]:9");
    setenv("QUILLMOTH_OPENAI_BASE_URL", " ", 1);
    EXPECT_EQ(way(), "https://relay.example:8080/openai");
}

TEST_F(ChatRoutes, AnAddressThatIsSetAndCannotBeUsedRefusesAndNoOtherTakesItsPlace) {
    const std::string form = " is no address of the form https://host:port/path. Nothing was sent. ";
    const std::string stored = "What is set as the server's address" + form + "Correct it in Settings.";
    setenv("QUILLMOTH_GATEWAY_BASE_URL", "https://gateway.example", 1);
    for (const char* key : {"", "k"}) {
        defaults.set("openapikey", key);
        defaults.set("openAIBaseURL", "localhost:11434");
        EXPECT_EQ(way(), stored);
        defaults.set("openAIBaseURL", std::int64_t{5});
        EXPECT_EQ(way(), stored);
        defaults.set("openAIBaseURL", "https://good.example");
        setenv("QUILLMOTH_OPENAI_BASE_URL", "htps://user:secret@relay.example", 1);
        EXPECT_EQ(way(), "What the environment variable QUILLMOTH_OPENAI_BASE_URL holds" + form +
                             "Correct it or unset it, and start Quillmoth again.");
        unsetenv("QUILLMOTH_OPENAI_BASE_URL");
    }
    defaults.set("openapikey", "");
    EXPECT_EQ(way(), "https://gateway.example");
    setenv("QUILLMOTH_GATEWAY_BASE_URL", "gateway.example", 1);
    EXPECT_NE(way().find("QUILLMOTH_GATEWAY_BASE_URL"), std::string::npos);
    unsetenv("QUILLMOTH_GATEWAY_BASE_URL");
    defaults.set("gatewayBaseURL", "http//gateway.example");
    EXPECT_NE(way().find("\"gatewayBaseURL\" in the settings file" + form), std::string::npos);
}

TEST_F(ChatRoutes, WithoutAKeyAndWithoutAGatewayTheUserIsLedToTheSettings) {
    if (!std::string_view(QUILLMOTH_GATEWAY_BASE_URL).empty())
        GTEST_SKIP() << "built with a gateway";
    EXPECT_EQ(way(), "There is no key yet, and no gateway to ask without one. Nothing was sent. Fill in your "
                     "key in Settings.");
}

TEST_F(ChatRoutes, TheKeyGoesUnencryptedOnlyToThisMachineAndWhereTheUserHasAgreed) {
    defaults.set("openapikey", "k");
    for (const char* address : {"http://localhost:1", "http://127.0.0.1:8642", "HTTP://127.255.0.9",
                                "http://[::1]:1", "https://relay.example"}) {
        defaults.set("openAIBaseURL", address);
        EXPECT_TRUE(chatRoute(defaults)) << address;
    }
    for (const char* address :
         {"http://relay.example", "http://localhost.example", "http://127.0.0.1.example", "http://127.1",
          "http://0127.0.0.1", "http://128.0.0.1", "http://10.0.0.5:80/v1", "http://[::2]", "http://0.0.0.0",
          "http://127.0.0.256"}) {
        defaults.set("openAIBaseURL", address);
        EXPECT_FALSE(chatRoute(defaults)) << address;
    }
    defaults.set("openAIBaseURL", "http://Relay.example/a");
    EXPECT_EQ(way(),
              "The connection to http://relay.example:80 is not encrypted: others on the way could read "
              "your key. Nothing was sent. Use an address that begins with https, or agree to it in "
              "Settings.");
    setSendsKeyUnencrypted(defaults, "http://other:80", true);
    setSendsKeyUnencrypted(defaults, "http://relay.example:8080", true);
    EXPECT_FALSE(chatRoute(defaults));
    setSendsKeyUnencrypted(defaults, "http://relay.example:80", true);
    EXPECT_EQ(way(), "http://Relay.example/a");
    setSendsKeyUnencrypted(defaults, "http://other:80", false);
    EXPECT_TRUE(chatRoute(defaults));
    setSendsKeyUnencrypted(defaults, "http://relay.example:80", false);
    EXPECT_FALSE(chatRoute(defaults));
    EXPECT_EQ(defaults.string("unencryptedKeyOrigins"), "http://relay.example:8080");
}

TEST(ServiceAddress, IsAnHTTPURLOfSchemeHostPortAndPath) {
    for (const char* address : {"http://h", "HTTPS://Relay.example", "http://127.0.0.1:1", "http://[::1]",
                                "https://h:65535/a/b%20c", "http://h/v1;x=1"})
        EXPECT_TRUE(isServiceAddress(address)) << address;
    for (const char* address :
         {"", "h", "http:/h", "http://", "http://:80", "http://h:", "http://[]", "http://a]b", "ftp://h",
          "http:///path", "http://h:0", "http://h:8a", "http://u@h"})
        EXPECT_FALSE(isServiceAddress(address)) << address;
    for (const char* address : {"http://h:65536", "http://u:p@h:1", "http://h?x=1", "http://h/#x",
                                "http://h/a b", "http://h\r\nX: y", "http://[::1", "http://h\\@evil"})
        EXPECT_FALSE(isServiceAddress(address)) << address;
}

} // namespace
} // namespace quillmoth
