#include "Quillmoth/Chat/ChatRequests.h"
#include "Quillmoth/Chat/ServiceAddresses.h"
#include "tests/unit/PlatformFixture.h"

#include <cstdlib>

namespace quillmoth {
namespace {

class ChatRequests : public PlatformFixture {
protected:
    ChatRequests() {
        unsetenv("QUILLMOTH_OPENAI_BASE_URL");
        unsetenv("QUILLMOTH_GATEWAY_BASE_URL");
        defaults.set("gatewayBaseURL", "https://gateway.example");
    }

    std::string openAI() { return serviceAddresses(defaults).openAI; }

    platform::FakeUserDefaults& defaults = platform.userDefaults;
    const std::vector<ChatMessage> messages{{"X", "user", "hi"}};

    StreamRequest stream() { return makeStreamRequest(messages, defaults); }

    platform::URLRequest oneShot(platform::URLSession::CompletionHandler completion = [](auto&&...) {}) {
        sendChatRequest(messages, "m", platform.urlSessions.shared(), defaults, std::move(completion));
        return platform.urlSessions.shared().lastTask().request();
    }
};

TEST_F(ChatRequests, WithoutAKeyTheStreamGoesToTheGatewayWithABareBearer) {
    const auto [request, headers] = stream();
    EXPECT_EQ(request.url, "https://gateway.example/api/v1/chat/completions/stream");
    EXPECT_EQ(request.httpMethod, "POST");
    EXPECT_EQ(request.timeoutInterval, 60.0);
    EXPECT_EQ(request.value("content-type"), "application/json");
    EXPECT_FALSE(request.value("Authorization"));
    EXPECT_EQ(request.httpBody, R"({"model":"gpt-3.5-turbo","messages":[{"role":"user","content":"hi"}],)"
                                R"("temperature":1,"top_p":1,"stream":true,"presence_penalty":0,)"
                                R"("frequency_penalty":0})");
    EXPECT_EQ(headers, (std::map<std::string, std::string>{{"Authorization", "Bearer "}}));

    const auto broken = makeStreamRequest({{"X", "user", "\xFF"}}, defaults).request;
    EXPECT_EQ(broken.httpMethod, "POST");
    EXPECT_FALSE(broken.httpBody) << "a message that cannot be written";
}

TEST_F(ChatRequests, WithAKeyBothKindsGoToTheServiceItself) {
    for (const char* key : {"k", " \tk\r\n"}) {
        defaults.set("openapikey", key);
        const auto [request, headers] = stream();
        EXPECT_EQ(request.url, "https://api.openai.com/v1/chat/completions");
        EXPECT_FALSE(request.value("Authorization"));
        EXPECT_EQ(headers.at("Authorization"), "Bearer k");
        const auto single = oneShot();
        EXPECT_EQ(single.url, "https://api.openai.com/v1/chat/completions");
        EXPECT_EQ(single.value("Authorization"), "Bearer k");
    }

    defaults.set("openapikey", "");
    EXPECT_EQ(stream().request.url, "https://gateway.example/api/v1/chat/completions/stream");
    defaults.set("openapikey", " ");
    EXPECT_EQ(stream().request.url, "https://api.openai.com/v1/chat/completions");
}

TEST_F(ChatRequests, TheOneShotRequestIsStartedAndAnsweredOnce) {
    std::string answer;
    const auto request = oneShot([&](auto data, auto, auto) { answer += data.value_or("none"); });
    EXPECT_EQ(request.url, "https://gateway.example/api/v1/chat/completions");
    EXPECT_FALSE(request.value("Authorization"));
    EXPECT_NE(request.httpBody->find(R"("stream":false)"), std::string::npos);
    auto& task = platform.urlSessions.shared().lastTask();
    EXPECT_TRUE(task.isResumed());
    task.answer(200, "{}");
    EXPECT_EQ(answer, "{}");
}

TEST_F(ChatRequests, OnlyAMissingModelTakesTheDefault) {
    EXPECT_EQ(modelSetting(defaults), "gpt-3.5-turbo");
    defaults.set("model", "");
    EXPECT_EQ(modelSetting(defaults), "");
    defaults.set("model", "gpt-4");
    EXPECT_NE(stream().request.httpBody->find(R"("model":"gpt-4")"), std::string::npos);
}

TEST_F(ChatRequests, NothingOfTheKeyIsLogged) {
    defaults.set("openapikey", "sk-secret");
    defaults.set("openAIBaseURL", "nonsense://user:password@host");
    (void)stream();
    oneShot();
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_TRUE(line.find("secret") == std::string::npos && line.find("password") == std::string::npos);
}

TEST_F(ChatRequests, EnvironmentThenDefaultsThenBuiltIn) {
    EXPECT_EQ(openAI(), "https://api.openai.com");
    defaults.set("openAIBaseURL", "http://relay.example:8080/openai/");
    EXPECT_EQ(openAI(), "http://relay.example:8080/openai");
    setenv("QUILLMOTH_OPENAI_BASE_URL", " http://[::1]:9//\n", 1);
    EXPECT_EQ(openAI(), "http://[::1]:9");
    setenv("QUILLMOTH_OPENAI_BASE_URL", "", 1);
    EXPECT_EQ(openAI(), "http://relay.example:8080/openai");
    EXPECT_TRUE(lines.empty());
}

TEST_F(ChatRequests, AnUnusableAddressIsPassedOverWithALineThatNamesTheSetting) {
    setenv("QUILLMOTH_OPENAI_BASE_URL", "https://user:secret@relay.example", 1);
    defaults.set("openAIBaseURL", "relay.example");
    EXPECT_EQ(openAI(), "https://api.openai.com");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].find("secret"), std::string::npos);
    EXPECT_NE(lines[0].find("QUILLMOTH_OPENAI_BASE_URL"), std::string::npos);
    EXPECT_NE(lines[1].find("openAIBaseURL"), std::string::npos);
}

TEST(ServiceAddress, IsAnHTTPURLOfSchemeHostPortAndPath) {
    for (const char* address : {"http://h", "HTTPS://Relay.example", "http://127.0.0.1:1", "http://[::1]",
                                "https://h:65535/a/b%20c", "http://h/v1;x=1"})
        EXPECT_TRUE(isServiceAddress(address)) << address;
    const char* const others[] = {"",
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
                                  "http://h\\@evil"};
    for (const char* address : others)
        EXPECT_FALSE(isServiceAddress(address)) << address;
}

} // namespace
} // namespace quillmoth
