#include "tests/common/http_test_server.h"

#include <vector>

#include <stb_image_write.h>

#include "engine/net/web_requests.h"

namespace rc::test {

HttpTestServer::HttpTestServer() {
    // One request per connection: a kept-alive connection would hold stop() for seconds.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
}

HttpTestServer::~HttpTestServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void HttpTestServer::serve(const std::string& path, std::string body, const std::string& type) {
    server_.Get(path, [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, type);
    });
}

int HttpTestServer::start() {
    // The socket listens from the bind on: connections wait for the thread to accept them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the loop runs would be missed and the join would never end.
    while (!server_.is_running()) std::this_thread::yield();
    return port_;
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

namespace {

void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::vector<unsigned char> pixels(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> p(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (size_t i = 0; i < p.size(); i += 3) {
        p[i] = r;
        p[i + 1] = g;
        p[i + 2] = b;
    }
    return p;
}

}  // namespace

std::string makePng(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    std::string out;
    const auto p = pixels(w, h, r, g, b);
    stbi_write_png_to_func(append, &out, w, h, 3, p.data(), w * 3);
    return out;
}

std::string makeJpeg(int w, int h) {
    std::string out;
    const auto p = pixels(w, h, 30, 90, 200);
    stbi_write_jpg_to_func(append, &out, w, h, 3, p.data(), 90);
    return out;
}

int framesUntil(World& world, const std::function<bool()>& done, int maxFrames) {
    int n = 0;
    while (n < maxFrames && !done()) {
        world.web().waitForActivity(1.0 / 60);
        world.step(1.0 / 60);
        ++n;
    }
    return n;
}

}  // namespace rc::test
