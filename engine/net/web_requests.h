// Web requests: HTTP(S) GETs on libcurl's multi interface, advanced once per
// frame by the frame loop (World::step calls poll), never blocking it and
// starting no thread of ours. A routine waits for one with
//
//   WebResult r = co_await webText(url);      // the body as text
//   WebResult p = co_await webPicture(url);   // a decoded picture, or the placeholder
//
// and is resumed on the main thread in the frame the transfer ends. Every
// request is bounded: http and https only (redirects too), a few redirects,
// connect and total timeouts, and a body cap checked as the bytes arrive. A
// request whose owner (the routine's component) is gone or whose routine was
// stopped is cancelled on the next poll, so nothing is handed to a freed
// component.
#pragma once

#include <coroutine>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/media/sprite.h"

namespace rc {

class Component;
class Log;
struct WebBodySink;

/// The bounds every request keeps (a content setting: net.json).
struct WebLimits {
    double connectTimeout = 5;                 ///< seconds to connect
    double totalTimeout = 15;                  ///< seconds for the whole transfer
    size_t maxDocumentBytes = size_t{2} << 20; ///< body cap of a text request
    size_t maxPictureBytes = size_t{8} << 20;  ///< body cap of a picture request
    int maxRedirects = 3;

    /// Reads the keys present in `doc` over the defaults; the problem (with its key)
    /// or "" when every value fits.
    static std::string read(const nlohmann::json& doc, WebLimits& out);
};

enum class WebKind { Text, Picture };

/// How a request ended.
struct WebResult {
    std::string url;
    bool ok = false;
    long status = 0;        ///< HTTP status, 0 when none came
    std::string error;      ///< why it failed; "" when ok
    std::string body;       ///< the body (text requests; empty for pictures)
    SpriteRef picture;      ///< picture requests: decoded, else the placeholder
};

/// One request in flight or ended; shared by the engine and its waiter.
class WebRequest {
public:
    bool done() const { return done_; }
    const WebResult& result() const { return result_; }

private:
    friend class WebRequests;
    friend struct WebBodySink;
    WebKind kind_ = WebKind::Text;
    Ref<Component> owner_;
    bool hasOwner_ = false;
    std::weak_ptr<RoutineState> waiter_;
    bool hasWaiter_ = false;
    void* easy_ = nullptr;     // CURL*
    size_t cap_ = 0;
    bool overCap_ = false;
    std::string bytes_;
    char errorBuffer_[256] = {};
    bool done_ = false;
    WebResult result_;
};

/// The world's web requests. Main thread only.
class WebRequests {
public:
    explicit WebRequests(Log& log);
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Starts a GET. `owner` (optional) must stay alive for the result to be kept;
    /// `waiter` (optional) must not be stopped. A refused URL ends at the next poll.
    std::shared_ptr<WebRequest> get(std::string url, WebKind kind, Component* owner = nullptr,
                                    std::weak_ptr<RoutineState> waiter = {});
    /// Advances every transfer without waiting and ends the finished ones.
    void poll();
    /// Blocks until some transfer has news or `seconds` (real time) pass; returns at
    /// once when none is in flight. For drivers that pace frames to real time; the
    /// frame loop itself never calls it.
    void waitForActivity(double seconds);
    /// Drops every transfer (their results say so).
    void cancelAll();
    size_t inFlight() const { return active_.size(); }

    const WebLimits& limits() const { return limits_; }
    void setLimits(const WebLimits& limits) { limits_ = limits; }
    /// Reads the limits from a settings file (net.json); the problem, or "" when
    /// it was read. A bad file leaves the limits as they were.
    std::string configureFile(const std::string& path);

    /// Sends requests whose URL starts with `prefix` to `base` + the rest of the URL
    /// instead. Once any route is set, a URL matching none fails as unreachable.
    void addRoute(std::string prefix, std::string base);
    /// Where `url` goes after the routes; "" when a route table is set and none matches.
    std::string routed(const std::string& url) const;

private:
    void finish(WebRequest& r, int curlCode);
    void fail(WebRequest& r, std::string error);
    void detach(WebRequest& r);

    Log& log_;
    void* multi_ = nullptr;  // CURLM*
    WebLimits limits_;
    std::vector<std::shared_ptr<WebRequest>> active_;
    std::vector<std::shared_ptr<WebRequest>> refused_;  // end on the next poll
    std::vector<std::pair<std::string, std::string>> routes_;
};

/// Awaitable GET for routines: the routine's world and component own the request.
class WebGet {
public:
    WebGet(std::string url, WebKind kind) : url_(std::move(url)), kind_(kind) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    WebResult await_resume();

private:
    std::string url_;
    WebKind kind_;
    std::shared_ptr<WebRequest> request_;
};

inline WebGet webText(std::string url) { return WebGet(std::move(url), WebKind::Text); }
inline WebGet webPicture(std::string url) { return WebGet(std::move(url), WebKind::Picture); }

}  // namespace rc
