// A real HTTP server on 127.0.0.1 for tests of web requests: it takes a free
// port when made (so URLs are known at once), handlers are set per path before
// start(), then it answers in its own thread and stops when destroyed. Also small picture makers (real PNG and JPEG bytes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "engine/core/world.h"

namespace rc::test {

class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    httplib::Server& server() { return server_; }
    /// Answers GET `path` with `body` (status 200).
    void serve(const std::string& path, std::string body, const std::string& type = "application/octet-stream");
    /// Starts answering; the port.
    int start();
    /// "http://127.0.0.1:PORT" + `path`.
    std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

/// A PNG or JPEG of w x h pixels in one colour.
std::string makePng(int w, int h, unsigned char r = 200, unsigned char g = 40, unsigned char b = 40);
std::string makeJpeg(int w, int h);

/// Frames of 1/60 s, each giving in-flight requests up to 1/60 s of real time
/// first (as the runner does), until `done` holds or `maxFrames` ran; frames run.
int framesUntil(World& world, const std::function<bool()>& done, int maxFrames = 600);

}  // namespace rc::test
