/*
 * Runs HttpClient requests as tasks on a Behaviour and checks the answers that reach the response
 * delegate. A request needs both clocks: the server works in real time, and the task moves on only
 * while player.Frame runs, which RunUntilAnswered combines. The delegate writes into the shared
 * answer, so a test with a second request must reset it first, or the wait would end at once on
 * the old answer. Time-outs are checked against a server that replies later than the limit under
 * test.
 */
#include "client/network/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "client/base/AppConst.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "tests/support/DevServer.h"

namespace client::testing {
namespace {

using namespace std::chrono_literals;

struct Answer {
    // -1 is neither of the codes the tests expect, 0 for success and 1 for failure, so an
    // unanswered request cannot pass for either.
    int error = -1;
    int msgID = 0;
    std::string response;
    bool dontDecode = false;
    std::thread::id thread;
    int calls = 0;
};

class HttpClientTest : public ::testing::Test {
  protected:
    HttpClient::ResponseDelegate Record() {
        // The lambda holds the fixture's this, so it must not run after the test has ended. calls
        // + 1 is computed from the old answer before the assignment replaces it, which lets a test
        // notice a second callback.
        return [this](int error, int msgID, const std::string& response, bool dontDecode,
                      const HttpClient::Param&) {
            answer = {error,           msgID, response, dontDecode, std::this_thread::get_id(),
                      answer.calls + 1};
        };
    }
    bool RunUntilAnswered(std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (answer.calls == 0) {
            // Gives up by real time, so a request that never answers fails the test instead of
            // hanging it.
            if (std::chrono::steady_clock::now() > end) return false;
            player.Frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    test_support::DevServer server;
    engine::Player player;
    engine::SceneObject* object = engine::SceneObject::Create("Http");
    engine::Behaviour* host = object->AddComponent<engine::Behaviour>();
    Answer answer;
};

TEST(HttpQueryTest, PairsInOrderWithStructuralBytesEncoded) {
    using Pairs = HttpClient::Pairs;
    // Pairs keep their order and are not sorted by key. Bytes that would break up the query, such
    // as & = and #, are escaped, while % and + stay as they are; escaping % again would turn %E4
    // into %25E4.
    const std::vector<std::pair<Pairs, std::string>> cases = {
        {{}, ""},
        {{{"a", "1"}, {"b", "2"}}, "?a=1&b=2"},
        {{{"b", "2"}, {"a", "1"}}, "?b=2&a=1"},
        {{{"q", "x&y=z#w"}}, "?q=x%26y%3Dz%23w"},
        {{{"name", "a b"}}, "?name=a%20b"},
        {{{"pre", "%E4%B8%AD+1"}}, "?pre=%E4%B8%AD+1"},  // already encoded text is kept
        {{{"cn", "中"}}, "?cn=%E4%B8%AD"},
        {{{"sig", "a/b:c,d@e"}}, "?sig=a/b:c,d@e"},
    };
    for (const auto& [pairs, query] : cases) EXPECT_EQ(HttpClient::Query(pairs), query);
}

TEST_F(HttpClientTest, GetSendsTheQueryBuiltBeforeItReturnsAndAnswersOnTheMainThread) {
    HttpClient::Pairs pairs = {{"a", "1"}, {"b", "x y"}};
    engine::Task task =
        HttpClient::Get(4, server.httpUrl("/echo/query"), pairs, true, Record(), {});
    // Get must have built its query text by now. Reading the pairs only once the task runs would
    // send an empty query.
    pairs.clear();  // as the network manager does right after starting
    host->StartTask(std::move(task));
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(answer.error, 0);
    EXPECT_EQ(answer.msgID, 4);
    EXPECT_EQ(answer.response, "a=1&b=x%20y");
    EXPECT_TRUE(answer.dontDecode);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    // Further frames would expose a second callback for the same request.
    player.RunFrames(5);
    EXPECT_EQ(answer.calls, 1);
}

TEST_F(HttpClientTest, PostsSendTheFormAndTheJsonWithTheirContentTypes) {
    // The echo answers with the content type, a bar and the body it received, so both are checked
    // in one string.
    host->StartTask(HttpClient::PostForm(1, server.httpUrl("/echo/form"),
                                         {{"k", "v&w"}, {"n", "中"}}, Record(), {}));
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(answer.response, "application/x-www-form-urlencoded|k=v%26w&n=%E4%B8%AD");
    EXPECT_FALSE(answer.dontDecode);

    answer = {};
    host->StartTask(
        HttpClient::PostJson(2, server.httpUrl("/echo/json"), R"({"名":1})", Record(), {}));
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(answer.error, 0);
    EXPECT_EQ(answer.response, R"(text/json|{"名":1})");
}

TEST_F(HttpClientTest, FailuresAnswerWithErrorOneAndTheirText) {
    host->StartTask(HttpClient::Get(3, server.httpUrl("/status/404"), {}, false, Record(), {}));
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(answer.error, 1);
    EXPECT_EQ(answer.response, "HTTP 404");

    answer = {};
    // Nothing normally listens on port 1, so the connection itself fails. The wording depends on
    // the system, hence only a check for some text.
    host->StartTask(HttpClient::Get(5, "http://127.0.0.1:1/", {}, false, Record(), {}));
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(answer.error, 1);
    EXPECT_FALSE(answer.response.empty());
}

TEST_F(HttpClientTest, GetGivesUpAfterTenSeconds) {
    const auto start = std::chrono::steady_clock::now();
    // The server would answer at 10.6 seconds, later than the upper bound of 10.5 checked below,
    // so an answer inside the window can only come from the time-out.
    host->StartTask(HttpClient::Get(6, server.httpUrl("/slow?ms=10600"), {}, false, Record(), {}));
    ASSERT_TRUE(RunUntilAnswered(15s));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.error, 1);
    // Leaving out the first letter matches both Timeout and timeout.
    EXPECT_NE(answer.response.find("imeout"), std::string::npos) << answer.response;
    EXPECT_GE(waited, 9500ms);
    EXPECT_LT(waited, 10500ms);
}

TEST_F(HttpClientTest, PostsGiveUpAfterTheirTimeOut) {
    const int saved = std::exchange(AppConst::httpPostTimeOut, 1);
    host->StartTask(
        HttpClient::PostForm(8, server.httpUrl("/slow?ms=1800"), {{"a", "1"}}, Record(), {}));
    ASSERT_TRUE(RunUntilAnswered(5s));
    EXPECT_EQ(answer.error, 1);
    EXPECT_NE(answer.response.find("imeout"), std::string::npos) << answer.response;

    answer = {};
    host->StartTask(HttpClient::PostJson(9, server.httpUrl("/slow?ms=1800"), "{}", Record(), {}));
    // The result is kept so that the setting is restored before ASSERT_TRUE, which returns from
    // the test when it fails.
    const bool answered = RunUntilAnswered(5s);
    AppConst::httpPostTimeOut = saved;
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.error, 1);
    EXPECT_NE(answer.response.find("imeout"), std::string::npos) << answer.response;
}

TEST_F(HttpClientTest, StoppedTaskNeverCallsBack) {
    host->StartTask(HttpClient::Get(7, server.httpUrl("/slow?ms=200"), {}, false, Record(), {}));
    host->StopAllTasks();
    // Sleeps past the 200 ms of the server without running frames, then runs a few: a reply still
    // waiting for the stopped task would be delivered there.
    std::this_thread::sleep_for(400ms);
    player.RunFrames(3);
    EXPECT_EQ(answer.calls, 0);
}

}  // namespace
}  // namespace client::testing
