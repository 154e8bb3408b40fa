#include "Quillmoth/Chat/ChatRequests.h"
#include "tests/unit/PlatformFixture.h"

namespace quillmoth {
namespace {

class ChatRequests : public PlatformFixture {
protected:
    ChatRequests() { defaults.set("gatewayBaseURL", "https://gateway.example"); }

    platform::FakeUserDefaults& defaults = platform.userDefaults;
    const std::vector<ChatMessage> messages{{"X", "user", "hi"}};

    StreamRequest stream() { return makeStreamRequest(*chatRoute(defaults), messages, defaults); }

    platform::URLRequest oneShot(platform::URLSession::CompletionHandler completion = [](auto&&...) {}) {
        EXPECT_TRUE(
            sendChatRequest(messages, "m", platform.urlSessions.shared(), defaults, std::move(completion)));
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

TEST_F(ChatRequests, OnlyAMissingModelTakesTheDefaultAndAMessageThatCannotBeWrittenLeavesNoBody) {
    for (const char* model : {"", "gpt-4"}) {
        defaults.set("model", model);
        EXPECT_NE(stream().request.httpBody->find("\"model\":\"" + std::string(model) + '"'),
                  std::string::npos);
    }
    EXPECT_FALSE(makeStreamRequest(*chatRoute(defaults), {{"X", "user", "\xFF"}}, defaults).request.httpBody);
}

TEST_F(ChatRequests, WhatIsRefusedIsNotSentAndTellsNothingOfKeyOrAddress) {
    defaults.set("openapikey", "sk-secret");
    defaults.set("openAIBaseURL", "nonsense://user:password@host");
    const auto sent =
        sendChatRequest(messages, "m", platform.urlSessions.shared(), defaults, [](auto&&...) { FAIL(); });
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.error().description.find("secret"), std::string::npos);
    EXPECT_EQ(sent.error().description.find("password"), std::string::npos);
    EXPECT_TRUE(platform.urlSessions.shared().tasks().empty());
}

} // namespace
} // namespace quillmoth
