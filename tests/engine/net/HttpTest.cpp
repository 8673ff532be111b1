/*
 * Drives HttpRequest and WebClient against a real server on loopback. The suite starts one httplib
 * server on its own thread, and the tests reach it through Url(). Requests and transfers run in
 * the background, so a test sends, polls with WaitFor until a flag is set, and then looks at the
 * result. Tests that need other limits hold a ScopedLimits, which restores the earlier ones when
 * the test ends. The handlers talk to the tests through the static loopHits and stalled.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/net/HttpLimits.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/WebClient.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A real HTTP server on a free loopback port for the whole suite.
class HttpTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server = std::make_unique<httplib::Server>();
        server->Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_param_value("name"), "text/plain");
        });
        server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the one second that TimeOutIsAnError allows, so the answer cannot arrive
            // in time.
            std::this_thread::sleep_for(1500ms);
            res.set_content("late", "text/plain");
        });
        server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300000, 'x'), "application/octet-stream");
        });
        server->Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            ++loopHits;
            res.set_redirect("/loop");
        });
        // Headers, then silence: the transfer stalls without failing.
        server->Get("/stall", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Stays silent for at most 300 * 10 ms = 3 s, and ends early once a test sets the
                // flag, so the handler does not hold up the server for long.
                for (int i = 0; i < 300 && !stalled.load(); ++i) std::this_thread::sleep_for(10ms);
                sink.done();
                return true;
            });
        });
        server->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // Binding comes before the thread starts, so the port is known to Url() and the accept
        // loop has a socket to listen on.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(1ms);
    }
    static void TearDownTestSuite() {
        // stop() makes listen_after_bind return, which lets join finish. The server may be
        // destroyed only after that, since the thread is still using it.
        server->stop();
        thread.join();
        server.reset();
    }
    static std::string Url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Checks the condition before the clock, so a condition that already holds succeeds even with
    // a zero limit. Running out of time gives false and not a test failure, which leaves the
    // caller room to clean up before asserting.
    template <class F>
    static bool WaitFor(F&& done, std::chrono::milliseconds limit = 5000ms) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    static inline std::unique_ptr<httplib::Server> server;
    static inline std::thread thread;
    static inline int port = 0;
    static inline std::atomic<int> loopHits{0};
    static inline std::atomic<bool> stalled{false};
};

// Sets limits for one test and puts the previous ones back.
class ScopedLimits {
  public:
    // The current limits are saved in the initialiser, before the body replaces them.
    explicit ScopedLimits(HttpLimits limits) : saved_(CurrentHttpLimits()) {
        SetHttpLimits(std::move(limits));
    }
    ~ScopedLimits() { SetHttpLimits(saved_); }

  private:
    HttpLimits saved_;
};

TEST_F(HttpTest, GetSucceedsAndErrorStatusFails) {
    auto ok = HttpRequest::Get(Url("/hello?name=a%20b"));
    auto missing = HttpRequest::Get(Url("/nothing"));
    ok->Send();
    missing->Send();
    ASSERT_TRUE(WaitFor([&] { return ok->isDone() && missing->isDone(); }));
    EXPECT_FALSE(ok->error());
    EXPECT_EQ(ok->text(), "hello a b");
    ASSERT_TRUE(missing->error());
    EXPECT_EQ(*missing->error(), "HTTP 404");
}

TEST_F(HttpTest, TimeOutIsAnError) {
    auto r = HttpRequest::Get(Url("/slow"));
    r->SetTimeout(1);
    r->Send();
    ASSERT_TRUE(WaitFor([&] { return r->isDone(); }));
    ASSERT_TRUE(r->error());
    // Leaving out the first letter accepts both "Timeout" and "timeout".
    EXPECT_NE(r->error()->find("imeout"), std::string::npos) << *r->error();
}

TEST_F(HttpTest, RedirectsStopAtTheLimit) {
    // The third value is the redirect limit. With 3, the server sees the first request and three
    // followed redirects.
    ScopedLimits limits({10, 30, 3, ""});
    loopHits = 0;
    auto r = HttpRequest::Get(Url("/loop"));
    r->Send();
    ASSERT_TRUE(WaitFor([&] { return r->isDone(); }));
    ASSERT_TRUE(r->error());
    EXPECT_EQ(loopHits.load(), 4);  // the request and three redirects
}

TEST_F(HttpTest, ATransferThatStallsPastTheLimitFails) {
    ScopedLimits limits({10, 1, 5, ""});
    stalled = false;
    auto r = HttpRequest::Get(Url("/stall"));  // no whole-request time-out
    r->Send();
    const bool done = WaitFor([&] { return r->isDone(); });
    // Set before the assertion, because a failed ASSERT_TRUE leaves the test at once and the
    // handler would then keep waiting.
    stalled = true;
    ASSERT_TRUE(done);
    ASSERT_TRUE(r->error());
    EXPECT_NE(r->error()->find("imeout"), std::string::npos) << *r->error();
}

TEST_F(HttpTest, FormAndRawPosts) {
    auto form = HttpRequest::PostForm(Url("/echo"), {{"a", "1 2"}, {"b&", "x=y"}});
    auto json = HttpRequest::Post(Url("/echo"), "{\"k\":1}", {{"Content-Type", "text/json"}});
    form->Send();
    json->Send();
    ASSERT_TRUE(WaitFor([&] { return form->isDone() && json->isDone(); }));
    // In a form a space becomes +, and & and = inside names or values become %26 and %3D, so they
    // cannot be taken for separators. The raw post keeps its body and its own content type.
    EXPECT_EQ(form->text(), "application/x-www-form-urlencoded|a=1+2&b%26=x%3Dy");
    EXPECT_EQ(json->text(), "text/json|{\"k\":1}");
}

TEST_F(HttpTest, DownloadWritesFileWithProgressAndFailureLeavesNone) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("gc_http_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto client = WebClient::Create();
    // The callbacks run on another thread. error and eventThread can be plain variables because
    // they are written before completed is set and read only after it was seen as true.
    std::atomic<int64_t> lastBytes{0};
    std::atomic<bool> completed{false};
    std::optional<std::string> error;
    std::thread::id eventThread;
    client->onDownloadProgress = [&](const WebClient::Progress& p) { lastBytes = p.bytes; };
    client->onDownloadCompleted = [&](const WebClient::Completed& c) {
        error = c.error;
        eventThread = std::this_thread::get_id();
        completed = true;
    };
    client->DownloadFileAsync(Url("/big"), (dir / "big").string());
    ASSERT_TRUE(WaitFor([&] { return completed.load(); }));
    EXPECT_FALSE(error);
    EXPECT_NE(eventThread, std::this_thread::get_id());
    EXPECT_EQ(lastBytes.load(), 300000);
    EXPECT_EQ(std::filesystem::file_size(dir / "big"), 300000u);

    // Must be reset before the next transfer starts, or WaitFor would return at once on the
    // previous result.
    completed = false;
    client->DownloadFileAsync(Url("/missing"), (dir / "missing").string());
    ASSERT_TRUE(WaitFor([&] { return completed.load(); }));
    ASSERT_TRUE(error);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // The data is collected under the target name plus ".download", and a failed transfer must
    // remove that too.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.download"));

    // The transfer's own file is new: another name sharing the bytes of one
    // left under its name keeps them.
    { std::ofstream(dir / "kept") << "kept bytes"; }
    std::filesystem::create_hard_link(dir / "kept", dir / "again.download");
    completed = false;
    client->DownloadFileAsync(Url("/big"), (dir / "again").string());
    ASSERT_TRUE(WaitFor([&] { return completed.load(); }));
    EXPECT_FALSE(error);
    EXPECT_EQ(std::filesystem::file_size(dir / "again"), 300000u);
    // "kept bytes" is 10 characters. Had the transfer opened the existing again.download and
    // written into it, the hard link would have changed this file as well.
    EXPECT_EQ(std::filesystem::file_size(dir / "kept"), 10u);
    std::filesystem::remove_all(dir);
}

TEST_F(HttpTest, UploadPostsTheBytes) {
    auto client = WebClient::Create();
    std::atomic<bool> completed{false};
    std::string response;
    client->onUploadCompleted = [&](const WebClient::Completed& c, const std::string& body) {
        EXPECT_FALSE(c.error);
        response = body;
        completed = true;
    };
    client->UploadDataAsync(Url("/echo"), std::string("a\0b", 3));
    ASSERT_TRUE(WaitFor([&] { return completed.load(); }));
    // The explicit lengths keep the zero byte, at which a C string would end: 25 characters up to
    // and including the bar, then 3 bytes of data.
    EXPECT_EQ(response, std::string("application/octet-stream|a\0b", 28));
}

}  // namespace
}  // namespace engine
