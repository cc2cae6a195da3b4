/*
 * Answers each GET by mapping the request path to a file with fileFor and sending its bytes, or a
 * 404 when there is none. The constructor binds the port first, then starts the listening thread
 * and returns once its loop runs. The destructor stops the loop and joins the thread, which uses
 * the server object until then.
 */
#include "app/loopback_file_server.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include <httplib.h>

namespace rc {

struct LoopbackFileServer::Impl {
    httplib::Server server;
    std::thread thread;
};

std::filesystem::path LoopbackFileServer::fileFor(const std::filesystem::path& folder, std::string_view requestPath) {
    if (requestPath.find('\0') != std::string_view::npos || requestPath.find('\\') != std::string_view::npos) return {};
    while (!requestPath.empty() && requestPath.front() == '/') requestPath.remove_prefix(1);
    if (requestPath.empty()) return {};
    std::filesystem::path relative;
    for (const auto& part : std::filesystem::path(std::string(requestPath))) {
        // Any `..` is refused, even in `a/../b`, which would stay inside the folder.
        if (part == ".." || part.is_absolute()) return {};
        if (part == "." || part.empty()) continue;
        relative /= part;
    }
    if (relative.empty()) return {};
    std::error_code ec;
    const std::filesystem::path full = folder / relative;
    if (!std::filesystem::is_regular_file(full, ec)) return {};
    // A link inside the folder may still point out of it.
    const auto root = std::filesystem::canonical(folder, ec);
    const auto real = std::filesystem::canonical(full, ec);
    if (ec) return {};
    // Both paths have their links resolved by now. Comparing whole path steps matters: as plain
    // text, `/srv/a` is also a prefix of `/srv/ab/x`. The file is inside when every step of the
    // root was matched.
    const auto [end, ignored] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    (void)ignored;
    if (end != root.end()) return {};
    return full;
}

LoopbackFileServer::LoopbackFileServer(std::filesystem::path folder) : impl_(std::make_unique<Impl>()) {
    impl_->server.Get(".*", [folder](const httplib::Request& req, httplib::Response& res) {
        const std::filesystem::path file = fileFor(folder, req.path);
        std::ifstream in(file, std::ios::binary);
        if (file.empty() || !in) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        std::ostringstream body;
        body << in.rdbuf();
        res.set_content(body.str(), "application/octet-stream");
    });
    // One request per connection: a kept-alive connection would hold stop() for seconds.
    impl_->server.set_keep_alive_max_count(1);
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        // No thread is started in this case, which is why the destructor tests joinable() before
        // it joins.
        port_ = 0;
        return;
    }
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() before the loop runs would be missed and the join would never end.
    while (!impl_->server.is_running()) std::this_thread::yield();
}

LoopbackFileServer::~LoopbackFileServer() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace rc
