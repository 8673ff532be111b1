/*
 * Checks certificate trust, host name matching and redirects between http and https. The fixture
 * makes a fresh certificate, starts openssl's test server as a child process and learns its port
 * from the output. Tests call TrustTheServer or set a bundle of their own before sending, and
 * TearDown puts the limits back and ends the child. PlainServer plays the unencrypted side of a
 * redirect chain and counts what reaches it.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/net/HttpLimits.h"
#include "engine/net/HttpRequest.h"

extern char** environ;

namespace engine {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // server can read it right away.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, which lets StartServer poll for output that
// is not there yet.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A plain HTTP server on loopback: "/up" redirects to the given address,
// any other path answers 200; counts the requests for other paths (a
// connection closed without a request is none).
class PlainServer {
  public:
    explicit PlainServer(std::string upTo) : upTo_(std::move(upTo)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so the system picks a free one, and getsockname
        // reads it back below. The socket already listens when the thread starts, so a client can
        // connect as soon as the constructor returns.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~PlainServer() {
        ::shutdown(listener_, SHUT_RDWR);
        // Shutting the listener down makes the blocked accept fail, which ends Serve. Closing
        // waits for the join, so the thread cannot call accept on a descriptor number that was
        // reused meanwhile.
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    int plainRequests() const { return plain_; }

  private:
    void Serve() {
        for (;;) {
            const int peer = ::accept(listener_, nullptr, nullptr);
            if (peer < 0) return;
            char buffer[4096];
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
            const std::string request(buffer, n > 0 ? size_t(n) : 0);
            std::string answer;
            // rfind from position 0 tests for a prefix, and the space after the path keeps longer
            // paths such as /upper out.
            if (request.rfind("GET /up ", 0) == 0) {
                answer = "HTTP/1.0 302 Found\r\nLocation: " + upTo_ + "\r\n\r\n";
            } else if (!request.empty()) {
                ++plain_;
                answer = "HTTP/1.0 200 ok\r\nContent-Length: 5\r\n\r\nplain";
            }
            ::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(peer);
        }
    }
    const std::string upTo_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because Serve counts on its own thread while the test reads.
    std::atomic<int> plain_{0};
    std::thread thread_;
};

// A TLS server on loopback with a certificate made for "localhost" only,
// signed by nobody the system trusts: openssl's test server answering each
// path with the prepared HTTP response in the file of that name.
class HttpsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("gc_https_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const std::string make = "cd '" + dir_.string() +
                                 "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem"
                                 " -out cert.pem -subj /CN=localhost"
                                 " -addext subjectAltName=DNS:localhost -days 1 2>/dev/null";
        // The commands are joined with &&, so a failing cd or openssl gives a nonzero status here.
        ASSERT_EQ(std::system(make.c_str()), 0) << "openssl cannot make a certificate";
        WriteFile(dir_ / "ok", "HTTP/1.0 200 ok\r\nContent-Type: text/plain\r\n\r\nsecure");
        WriteFile(dir_ / "down",
                  "HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:9/plain\r\n\r\n");
        StartServer();
        saved_ = CurrentHttpLimits();
    }
    void TearDown() override {
        SetHttpLimits(saved_);
        // pid_ starts at -1, and kill with -1 would signal every process this user may signal.
        // Waiting for the child reaps it and makes sure it is gone before its folder is removed.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void StartServer() {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "server.out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Standard error follows standard output into the file, so the order matters: descriptor 1
        // must already point there when it is duplicated.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args = {"/usr/bin/openssl",
                                         "s_server",
                                         "-HTTP",
                                         "-accept",
                                         "0",
                                         "-cert",
                                         (dir_ / "cert.pem").string(),
                                         "-key",
                                         (dir_ / "key.pem").string()};
        // argv holds pointers into the strings of args, so args must neither change nor go away
        // before the spawn. The list ends with a null pointer, as exec requires.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Relative paths of the requests are files of the test's folder.
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0) << "cannot start openssl s_server";
        const std::regex accept(R"(ACCEPT \S*:(\d+))");
        const auto end = std::chrono::steady_clock::now() + 10s;
        std::smatch found;
        std::string out;
        // The matches in found point into out, so the text is kept in a variable that outlives the
        // loop and is not changed before stoi reads the group.
        while (!std::regex_search(out = ReadFile(dir_ / "server.out"), found, accept)) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "s_server not ready: " << out;
            std::this_thread::sleep_for(5ms);
        }
        port_ = std::stoi(found[1]);
    }

    std::shared_ptr<HttpRequest> Fetch(const std::string& host, const std::string& path) {
        auto request = HttpRequest::Get("https://" + host + ":" + std::to_string(port_) + path);
        request->SetTimeout(10);
        request->Send();
        // Longer than the request's own 10 s, so a hanging request normally ends with its own
        // time-out error before the polling gives up.
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (!request->isDone() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(2ms);
        EXPECT_TRUE(request->isDone());
        return request;
    }
    void TrustTheServer() {
        // Starts from the saved limits, so that the bundle is the one thing that differs.
        HttpLimits limits = saved_;
        limits.caBundle = (dir_ / "cert.pem").string();
        SetHttpLimits(limits);
    }

    fs::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    HttpLimits saved_;
};

TEST_F(HttpsTest, AnUntrustedAuthorityFailsLikeANetworkError) {
    auto request = Fetch("localhost", "/ok");
    ASSERT_TRUE(request->error());
    EXPECT_EQ(request->responseCode(), 0);  // no answer was taken from the peer
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpsTest, TheExtraBundleTrustsItsAuthorityButNotAWrongHostName) {
    TrustTheServer();
    auto trusted = Fetch("localhost", "/ok");
    EXPECT_FALSE(trusted->error()) << *trusted->error();
    EXPECT_EQ(trusted->text(), "secure");

    // Server, port and bundle are the same as for the request that just succeeded, which leaves
    // the host name as the reason for the failure.
    auto wrongName = Fetch("127.0.0.1", "/ok");  // the certificate names localhost only
    ASSERT_TRUE(wrongName->error());
    EXPECT_EQ(wrongName->text(), "");
}

TEST_F(HttpsTest, ARedirectFromHttpsToHttpIsNotFollowed) {
    TrustTheServer();
    auto request = Fetch("localhost", "/down");
    ASSERT_TRUE(request->error());
    // Matches "Protocol" as well as "protocol".
    EXPECT_NE(request->error()->find("rotocol"), std::string::npos) << *request->error();
}

TEST_F(HttpsTest, APlainRequestUpgradedToHttpsIsNeverLetDownAgain) {
    TrustTheServer();
    // The chain is http /up, then https /back, then http /plain. The plain server has to exist
    // before the file "back" is written, because its port goes into the Location header there.
    PlainServer plain("https://localhost:" + std::to_string(port_) + "/back");
    const std::string back = "http://127.0.0.1:" + std::to_string(plain.port()) + "/plain";
    WriteFile(dir_ / "back", "HTTP/1.0 302 Found\r\nLocation: " + back + "\r\n\r\n");

    auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(plain.port()) + "/up");
    request->SetTimeout(10);
    request->Send();
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (!request->isDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->error());
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->text(), "");
    // The /up request is not counted, so zero means the last step down to http was not sent. The
    // code of 0 and the empty text show that neither redirect answer was passed on as a result.
    EXPECT_EQ(plain.plainRequests(), 0) << *request->error();
}

TEST_F(HttpsTest, AnUnreadableBundleIsReportedAndTrustsNothingNew) {
    HttpLimits limits = saved_;
    // Nothing creates this file, so the bundle cannot be read and the server's certificate stays
    // untrusted.
    limits.caBundle = (dir_ / "missing.pem").string();
    SetHttpLimits(limits);
    EXPECT_TRUE(Fetch("localhost", "/ok")->error());
}

}  // namespace
}  // namespace engine
