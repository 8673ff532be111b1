/*
 * Runs the development server against a content network built by the real content-pack program and
 * talks to it over HTTP as a client would. The suite builds the layout once in a temporary
 * directory that the tests share, so no test may change it. Each test starts a DevServer of its
 * own, so that faults and the request log begin afresh. Requests cover the version service, ranged
 * downloads and injected faults with their log; a last test checks how a settings file is
 * rewritten.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/DevServer.h"

namespace {

using nlohmann::json;
using test_support::DevServer;

// The demo's network layout for version 5, built once for the suite.
class DevServerUpdateTest : public ::testing::Test {
  protected:
    // The process id in the directory name keeps test processes that run at the same time from
    // sharing, and at the end deleting, one layout.
    static void SetUpTestSuite() {
        network_ = std::filesystem::temp_directory_path() /
                   ("gc_update_net_" + std::to_string(::getpid()));
        const std::string command = std::string(GC_BINARY_DIR) + "/content-pack --source " +
                                    GC_SOURCE_DIR + "/content/demo --network " + network_.string() +
                                    " --resource-version 5";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(network_); }

    // Binary mode keeps the bytes exactly as the server has to send them. A file that cannot be
    // opened gives an empty string, not an error.
    static std::string FileBytes(const std::string& relative) {
        std::ifstream in(network_ / relative, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Both networks serve the same directory under the same prefix, but only the first gets the
    // faults. Network 1 thus shows what network 0 would answer without them.
    static json Update(json faults = json::object()) {
        return {
            {"update",
             {{"id", "1.0.5"},
              {"address", "demo"},
              {"cdn",
               json::array({{{"root", network_.string()}, {"prefix", "/demo"}, {"faults", faults}},
                            {{"root", network_.string()}, {"prefix", "/demo"}}})}}}};
    }

    // Static because the suite's set-up and tear-down run without a fixture object; set once there
    // and only read by the tests.
    static inline std::filesystem::path network_;
};

TEST_F(DevServerUpdateTest, VersionServiceAnswersBaseVersionAndLogin) {
    DevServer server(Update());
    httplib::Client http("127.0.0.1", server.httpPort());
    const auto base = http.Get("/main?platform=9999&zone=1&version=1.0");
    ASSERT_TRUE(base);
    // This answer is the bare address as plain text, while the two below are JSON.
    EXPECT_EQ(base->body, server.httpUrl(""));
    const auto version = http.Get("/getVersion?platform=9999&zone=1");
    ASSERT_TRUE(version);
    // The platform comes back from the query as a string, and the id and address are those given
    // in Update(). The zone is not repeated.
    EXPECT_EQ(json::parse(version->body),
              (json{{"platform", "9999"}, {"id", "1.0.5"}, {"address", "demo"}}));
    const auto login = http.Get("/login2");
    ASSERT_TRUE(login);
    EXPECT_EQ(json::parse(login->body)["port"], server.gamePort());
}

TEST_F(DevServerUpdateTest, ContentNetworksServeTheLayoutWithRange) {
    DevServer server(Update());
    ASSERT_EQ(server.cdnPorts().size(), 2u);
    const std::string list = FileBytes("5/assetbundle/filelist");
    for (const int port : server.cdnPorts()) {
        httplib::Client cdn("127.0.0.1", port);
        const auto whole = cdn.Get("/demo/5/assetbundle/filelist");
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->body, list);
        // Both ends of an HTTP range are included: bytes 4 to 9 are six bytes, hence substr(4, 6).
        const auto part = cdn.Get("/demo/5/assetbundle/filelist", {{"Range", "bytes=4-9"}});
        ASSERT_TRUE(part);
        EXPECT_EQ(part->status, 206);
        EXPECT_EQ(part->body, list.substr(4, 6));
        EXPECT_EQ(cdn.Get("/demo/5/version.txt")->status, 200);
        // The file exists under the network's root, so these two 404s come from the path alone:
        // one climbs out of the prefix, the other has a prefix no network was given.
        EXPECT_EQ(cdn.Get("/demo/../5/version.txt")->status, 404);
        EXPECT_EQ(cdn.Get("/other/5/version.txt")->status, 404);
    }
}

TEST_F(DevServerUpdateTest, FaultsPerPath) {
    const std::string list = "/demo/5/assetbundle/filelist";
    const std::string probe = "/demo/5/version.txt";
    // Faults are keyed by request path, and the numbers are how many requests each one spoils,
    // used up in turn: requests 1 and 2 fail, 3 is cut off, 4 is corrupted and 5 is whole again.
    // "404" is a flag, not a number.
    DevServer server(Update(
        {{list, {{"fail", 2}, {"closeMidBody", 1}, {"corrupt", 1}}}, {probe, {{"404", true}}}}));
    httplib::Client cdn("127.0.0.1", server.cdnPorts()[0]);
    const std::string bytes = FileBytes("5/assetbundle/filelist");
    EXPECT_EQ(cdn.Get(list)->status, 503);
    EXPECT_EQ(cdn.Get(list)->status, 503);
    EXPECT_FALSE(cdn.Get(list));  // closed mid-body
    const auto corrupt = cdn.Get(list);
    ASSERT_TRUE(corrupt);
    // The corrupted body keeps its length, so a client that compares only sizes would accept it.
    EXPECT_EQ(corrupt->body.size(), bytes.size());
    EXPECT_NE(corrupt->body, bytes);
    EXPECT_EQ(cdn.Get(list)->body, bytes);  // healed
    EXPECT_EQ(cdn.Get(probe)->status, 404);
    // The second network has no faults.
    EXPECT_EQ(httplib::Client("127.0.0.1", server.cdnPorts()[1]).Get(probe)->status, 200);

    // Posting to a network's own port replaces the faults of the path: the 404 is gone and the
    // next request gets a 200, only late.
    ASSERT_EQ(
        cdn.Post("/_faults", json{{probe, {{"stallMs", 300}}}}.dump(), "application/json")->status,
        200);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(cdn.Get(probe)->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    // Every request is logged as it arrives, with the faults it got.
    const auto requests = server.requests();
    // Five requests for the list, one for the probe on each network and one after the post make
    // eight. The post itself is not logged.
    ASSERT_EQ(requests.size(), 8u);
    EXPECT_EQ(requests[0], (json{{"network", 0}, {"path", list}, {"fault", {"fail"}}}));
    EXPECT_EQ(requests[2], (json{{"network", 0}, {"path", list}, {"fault", {"closeMidBody"}}}));
    EXPECT_EQ(requests[3], (json{{"network", 0}, {"path", list}, {"fault", {"corrupt"}}}));
    EXPECT_EQ(requests[4], (json{{"network", 0}, {"path", list}}));
    EXPECT_EQ(requests[5], (json{{"network", 0}, {"path", probe}, {"fault", {"404"}}}));
    EXPECT_EQ(requests[6], (json{{"network", 1}, {"path", probe}}));
    EXPECT_EQ(requests[7], (json{{"network", 0}, {"path", probe}, {"fault", {"stall"}}}));
}

// A client killed during a stall leaves its request waiting: setting faults
// again (or stopping) lets it go, so the test that moves on is not held up.
TEST_F(DevServerUpdateTest, StallEndsWhenFaultsAreSetAgain) {
    const std::string probe = "/demo/5/version.txt";
    DevServer server(Update({{probe, {{"stallMs", 30000}}}}));
    // A fatal assertion in here leaves only the lambda, not the test.
    std::thread stalled([&] {
        httplib::Client cdn("127.0.0.1", server.cdnPorts()[0]);
        // The client waits longer than the 30 s stall, so what ends the request is the server's
        // answer and not the client's own timeout.
        cdn.set_read_timeout(60);
        const auto answer = cdn.Get(probe, {{"Range", "bytes=0-0"}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 206);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The request is logged on arrival, while it is still stalled, so an entry in the log tells
    // that there is a stall to end.
    while (server.requests().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(
        server.requests()[0],
        (json{{"network", 0}, {"path", probe}, {"range", "bytes=0-0"}, {"fault", {"stall"}}}));
    // A connection of its own, as the other client's is taken up by the waiting request.
    httplib::Client cdn("127.0.0.1", server.cdnPorts()[0]);
    ASSERT_EQ(
        cdn.Post("/_faults", json{{probe, json::object()}}.dump(), "application/json")->status,
        200);
    stalled.join();
    EXPECT_EQ(cdn.Get(probe)->status, 200);
    EXPECT_EQ(server.requests().back(), (json{{"network", 0}, {"path", probe}}));
}

TEST_F(DevServerUpdateTest, SettingsFileGetsTheMainUrlAndKeepsItsOtherLines) {
    const auto settings =
        network_.parent_path() / ("gc_update_settings_" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server reads it. The last line has no line end on purpose: the server replaces the value in
    // place, keeps the \r\n of the other lines and ends the last one with \n.
    std::ofstream(settings, std::ios::binary) << "PlatID=2\r\nMainURL=http://old\r\nZone=1";
    {
        DevServer server(Update(), {}, {"--settings", settings.string()});
        std::ifstream in(settings, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "PlatID=2\r\nMainURL=" + server.httpUrl("/main") + "\r\nZone=1\n");
    }
    // Without a MainURL line the server adds one at the end.
    std::ofstream(settings, std::ios::binary) << "PlatID=2\n";
    {
        DevServer server(Update(), {}, {"--settings", settings.string()});
        std::ifstream in(settings, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "PlatID=2\nMainURL=" + server.httpUrl("/main") + "\n");
    }
    std::filesystem::remove(settings);
}

}  // namespace
