/*
 * Drives a dev-server child over real sockets: one test speaks the binary frame protocol on the
 * game port, the other uses the HTTP endpoints. Each starts a server of its own, and the first
 * also checks the log which that server writes.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <asio.hpp>

#include "tests/support/DevServer.h"
#include "tools/dev-server/Frame.h"

namespace {

using nlohmann::json;
using test_support::DevServer;

std::string ReadExactly(asio::ip::tcp::socket& s, size_t n) {
    std::string out(n, '\0');
    asio::read(s, asio::buffer(out));
    return out;
}

TEST(DevServerTest, EchoesWithRisingSidAndLogsFrames) {
    // The rule answers id 7 with one reply of id 70. Id 5 has no rule and comes back as an echo.
    DevServer server(
        json{{"rules", json::array({{{"id", 7},
                                     {"action", "ack"},
                                     {"replies", json::array({{{"id", 70}, {"body", "ok"}}})}}})}});
    asio::io_context ctx;
    asio::ip::tcp::socket s(ctx);
    s.connect(
        {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.gamePort())});
    // Both frames go out in one write, so the server has to split them by their lengths.
    asio::write(s,
                asio::buffer(devserver::Encode(5, 1, 0, "abc") + devserver::Encode(7, 2, 0, "")));
    // A frame is a 16-byte header and its body: "abc" gives 16 + 3 = 19 bytes, "ok" gives 18. The
    // length at offset 0 includes the header.
    std::string first = ReadExactly(s, 19);
    EXPECT_EQ(devserver::GetInt(first, 0), 19);
    EXPECT_EQ(devserver::GetInt(first, 4), 5);
    EXPECT_EQ(devserver::GetInt(first, 12), 1);
    EXPECT_EQ(first.substr(16), "abc");
    std::string second = ReadExactly(s, 18);
    EXPECT_EQ(devserver::GetInt(second, 4), 70);
    EXPECT_EQ(devserver::GetInt(second, 12), 2);
    s.close();
    // Another process writes the log, and log() returns only what has reached the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<json> frames;
    for (auto& l : server.log()) {
        if (l["event"] == "frame") frames.push_back(l);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]["id"], 5);
    EXPECT_EQ(frames[0]["cid"], 1);
    // The logged length counts the body alone, 3 and not 19.
    EXPECT_EQ(frames[0]["len"], 3);
    EXPECT_EQ(frames[1]["cid"], 2);
}

TEST(DevServerTest, HttpEndpointsAndRangedFiles) {
    auto root = std::filesystem::temp_directory_path() / ("gc_root_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "f.bin") << "0123456789";
    DevServer server(json::object(), root.string());
    httplib::Client c("127.0.0.1", server.httpPort());
    EXPECT_EQ(c.Get("/echo/query?a=1&b=2")->body, "a=1&b=2");
    EXPECT_EQ(c.Get("/status/404")->status, 404);
    // Both ends of a range are included, so 3-5 is three bytes.
    auto ranged = c.Get("/files/f.bin", {{"Range", "bytes=3-5"}});
    EXPECT_EQ(ranged->status, 206);
    EXPECT_EQ(ranged->body, "345");
    std::filesystem::remove_all(root);
}

}  // namespace
