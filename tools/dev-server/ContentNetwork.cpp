#include "ContentNetwork.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace devserver {

namespace {

constexpr int kMaxStallMs = 30'000;

// A request path maps into the root only through plain segments.
std::optional<std::filesystem::path> FileOf(const std::filesystem::path& root,
                                            const std::string& path) {
    std::filesystem::path file = root;
    std::stringstream segments(path);
    for (std::string segment; std::getline(segments, segment, '/');) {
        if (segment.empty()) continue;
        if (segment == "." || segment == ".." || segment.find('\\') != std::string::npos) {
            return std::nullopt;
        }
        file /= segment;
    }
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) return std::nullopt;
    return file;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

Fault Fault::FromJson(const nlohmann::json& j) {
    Fault f;
    f.failTimes = j.value("fail", 0);
    f.notFound = j.value("404", false);
    f.stallMs = std::clamp(j.value("stallMs", 0), 0, kMaxStallMs);
    f.closeMidBody = j.value("closeMidBody", 0);
    f.corruptTimes = j.value("corrupt", 0);
    return f;
}

struct ContentNetwork::Impl {
    std::filesystem::path root;
    std::string prefix;
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, Fault> faults;

    void SetFaults(const nlohmann::json& all) {
        std::lock_guard lock(mutex);
        for (const auto& [path, fault] : all.items()) faults[path] = Fault::FromJson(fault);
    }
    // The fault to apply to this request, with its counts taken.
    Fault Take(const std::string& path) {
        std::lock_guard lock(mutex);
        const auto it = faults.find(path);
        if (it == faults.end()) return {};
        Fault& left = it->second;
        Fault now;
        now.notFound = left.notFound;
        now.stallMs = left.stallMs;
        if (left.failTimes > 0) {
            now.failTimes = left.failTimes--;
        } else if (left.closeMidBody > 0) {
            now.closeMidBody = left.closeMidBody--;
        } else if (left.corruptTimes > 0) {
            now.corruptTimes = left.corruptTimes--;
        }
        return now;
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        const Fault fault = Take(req.path);
        if (fault.stallMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(fault.stallMs));
        if (fault.notFound) {
            res.status = 404;
            return;
        }
        if (fault.failTimes > 0) {
            res.status = 503;
            res.set_content("injected failure", "text/plain");
            return;
        }
        const bool underPrefix =
            req.path.starts_with(prefix) &&
            (prefix.empty() || req.path.size() == prefix.size() || req.path[prefix.size()] == '/');
        const auto file = underPrefix ? FileOf(root, req.path.substr(prefix.size())) : std::nullopt;
        if (!file) {
            res.status = 404;
            return;
        }
        std::string body = ReadAll(*file);
        if (fault.corruptTimes > 0) {
            for (std::size_t i = 0; i < body.size();
                 i += std::max<std::size_t>(1, body.size() / 8)) {
                body[i] = char(~body[i]);
            }
        }
        if (fault.closeMidBody > 0) {
            const std::size_t total = body.size();
            auto shared = std::make_shared<std::string>(std::move(body));
            res.set_content_provider(
                total, "application/octet-stream",
                [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    const std::size_t half = shared->size() / 2;
                    if (offset < half) {
                        sink.write(shared->data() + offset, half - offset);
                        return true;
                    }
                    return false;  // the connection closes short
                });
            return;
        }
        res.set_content(std::move(body), "application/octet-stream");
    }
};

ContentNetwork::ContentNetwork(std::string root, std::string prefix, const nlohmann::json& faults)
    : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    impl_->prefix = std::move(prefix);
    if (faults.is_object()) impl_->SetFaults(faults);
    auto& s = impl_->server;
    // Connections stay open for the client's next file, but an idle one must
    // not hold up Stop for long.
    s.set_keep_alive_timeout(1);
    s.Post("/_faults", [this](const httplib::Request& req, httplib::Response& res) {
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object()) {
            res.status = 400;
            return;
        }
        impl_->SetFaults(body);
        res.set_content("ok", "text/plain");
    });
    s.Get(".*",
          [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); });
}

ContentNetwork::~ContentNetwork() {
    Stop();
}

int ContentNetwork::Listen() {
    const int port = impl_->server.bind_to_any_port("127.0.0.1");
    if (port < 0) return -1;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void ContentNetwork::Stop() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace devserver
