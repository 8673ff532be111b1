/*
 * Builds a local HTTP server for tests: the constructor registers echo, delay and error endpoints,
 * and two optional calls add the routes a client uses to find its game server. Handlers are
 * registered first and Listen then binds and serves on a background thread, so whatever a handler
 * needs is captured by value or read from the shared Impl at request time. Stop ends that thread,
 * and the destructor calls it too.
 */
#include "HttpServer.h"

#include "ContentNetwork.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace devserver {

struct HttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    // Atomic because Listen writes it while the "/main" handler reads it on the server's own
    // threads.
    std::atomic<int> port{0};
};

HttpServer::HttpServer(std::string root) : impl_(std::make_unique<Impl>()) {
    auto& s = impl_->server;
    // One request per connection: an idle kept-alive connection would hold up Stop.
    s.set_keep_alive_max_count(1);
    // The raw query, exactly as the client built it (order and encoding kept).
    s.Get("/echo/query", [](const httplib::Request& req, httplib::Response& res) {
        // A target of "/echo/query?b=2&a=1" gives "b=2&a=1"; without a question mark the body is
        // empty.
        const auto mark = req.target.find('?');
        res.set_content(mark == std::string::npos ? "" : req.target.substr(mark + 1), "text/plain");
    });
    // The content type and the raw form body.
    s.Post("/echo/form", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    s.Post("/echo/json", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    // The sleep occupies a server thread, and Stop has to wait for a request that is still
    // sleeping.
    auto slow = [](const httplib::Request& req, httplib::Response& res) {
        int ms = req.has_param("ms") ? std::stoi(req.get_param_value("ms")) : 15000;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        res.set_content("slow", "text/plain");
    };
    s.Get("/slow", slow);
    s.Post("/slow", slow);
    s.Get("/status/404", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not found", "text/plain");
    });
    if (!root.empty()) s.set_mount_point("/files", root);
}

void HttpServer::ServeVersion(const nlohmann::json& update, int gamePort) {
    auto& s = impl_->server;
    s.Get("/main", [this](const httplib::Request&, httplib::Response& res) {
        // Read per request, since the port is still 0 when this route is registered before Listen.
        res.set_content("http://127.0.0.1:" + std::to_string(impl_->port.load()), "text/plain");
    });
    // The handler holds its own copy of update, so the caller's object may go away; ordered_json
    // keeps the members in the order they are set.
    s.Get("/getVersion", [update](const httplib::Request& req, httplib::Response& res) {
        nlohmann::ordered_json info;
        info["platform"] = req.get_param_value("platform");
        info["id"] = update.value("id", "");
        info["address"] = update.value("address", "");
        res.set_content(info.dump(), "application/json");
    });
    s.Get("/login2", [gamePort](const httplib::Request&, httplib::Response& res) {
        res.set_content(nlohmann::json{{"host", "127.0.0.1"}, {"port", gamePort}}.dump(),
                        "application/json");
    });
}

void HttpServer::ServeServerList(const nlohmann::json& list, int gamePort,
                                 std::shared_ptr<RequestLog> log) {
    nlohmann::ordered_json servers = nlohmann::ordered_json::array();
    const nlohmann::json fallback = nlohmann::json::array(
        {{{"id", 1}, {"name", "本地服务器"}, {"ip", "127.0.0.1"}, {"port", "{game}"}}});
    // The fallback applies only when "servers" is absent; an empty array stays an empty list.
    for (const auto& entry : list.value("servers", fallback)) {
        nlohmann::ordered_json out;
        out["id"] = entry.value("id", 0);
        out["name"] = entry.value("name", "");
        out["ip"] = entry.value("ip", "127.0.0.1");
        // The port is read as a string, so a script that gives a number here makes value throw.
        std::string port = entry.value("port", "{game}");
        out["port"] = port == "{game}" ? std::to_string(gamePort) : port;
        servers.push_back(std::move(out));
    }
    const std::string fault = list.value("fault", "");
    if (fault == "wrongType") {
        // Turns "7001" into 7001, leaving the rest of the entry intact; text that does not start
        // with a number becomes 0.
        for (auto& entry : servers)
            entry["port"] = std::atoi(entry["port"].get<std::string>().c_str());
    }
    const std::string body = fault == "notJson"
                                 ? "<html>no list here</html>"
                                 : nlohmann::ordered_json{{"serverLists", servers}}.dump();
    impl_->server.Get("/selectServerList", [body, fault, log](const httplib::Request& req,
                                                              httplib::Response& res) {
        // Logged before the fault is applied, so requests answered with 404 are recorded as well.
        if (log) {
            log->Write({{"network", "serverList"},
                        {"path", req.path},
                        {"zone", req.get_param_value("zone")}});
        }
        if (fault == "404") {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(body, fault == "notJson" ? "text/html" : "application/json");
    });
}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Listen(int port) {
    // Both branches end in the real port or -1: bind_to_port only reports success, so the
    // requested number is put in its place.
    int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1")
                          : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) return -1;
    impl_->port = bound;
    // The port is stored before this thread starts, so no request can see 0. The wait below
    // matters because stop has no effect on a server that is not yet running, and Stop would then
    // hang in join.
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void HttpServer::Stop() {
    impl_->server.stop();
    // After a join the thread is no longer joinable, so a second Stop, or one after a failed
    // Listen, passes through.
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace devserver
