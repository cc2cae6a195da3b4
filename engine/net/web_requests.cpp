/*
 * Runs HTTP GETs on a libcurl multi handle without blocking the frame. get returns a shared
 * request at once and files it in active_, or in refused_ when it cannot start. poll later moves
 * the bytes, and finish or fail fills in the result and sets done_, which the resume condition of
 * a waiting routine tests. curl holds raw pointers to a request, so it has to stay in active_
 * until detach has removed its handle. Limits and routes are applied in get, so changing them
 * affects later requests only.
 */
#include "engine/net/web_requests.h"

#include <algorithm>
#include <cmath>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/net/picture.h"
#include "engine/scene/json_reader.h"
#include "engine/services/log.h"

namespace rc {

// ---- limits ----

std::string WebLimits::read(const nlohmann::json& doc, WebLimits& out) {
    if (!doc.is_object()) return "expected an object of limits";
    // Work on a copy, so a document with one bad key leaves `out` untouched.
    WebLimits l = out;
    auto seconds = [&](const char* key, double& field) -> std::string {
        if (!doc.contains(key)) return {};
        const auto& v = doc[key];
        if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 3600)
            return std::string(key) + ": expected seconds above 0 and at most 3600";
        field = v.get<double>();
        return {};
    };
    auto bytes = [&](const char* key, size_t& field) -> std::string {
        if (!doc.contains(key)) return {};
        const auto& v = doc[key];
        // An unsigned number beyond the int64 range converts to a negative one, so the `<= 0` test
        // refuses it.
        if (!v.is_number_integer() || v.get<int64_t>() <= 0 || v.get<int64_t>() > (int64_t{1} << 30))
            return std::string(key) + ": expected a byte count from 1 to 1073741824";
        field = static_cast<size_t>(v.get<int64_t>());
        return {};
    };
    // The first problem found is the one reported: once `why` is set, the later steps are skipped.
    std::string why;
    if (why.empty()) why = seconds("connectTimeout", l.connectTimeout);
    if (why.empty()) why = seconds("totalTimeout", l.totalTimeout);
    if (why.empty()) why = bytes("maxDocumentBytes", l.maxDocumentBytes);
    if (why.empty()) why = bytes("maxPictureBytes", l.maxPictureBytes);
    if (why.empty() && doc.contains("maxRedirects")) {
        const auto& v = doc["maxRedirects"];
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 20) why = "maxRedirects: expected 0 to 20";
        else l.maxRedirects = static_cast<int>(v.get<int64_t>());
    }
    static constexpr const char* known[] = {"connectTimeout", "totalTimeout", "maxDocumentBytes",
                                            "maxPictureBytes", "maxRedirects"};
    // Unknown keys are refused, so a misspelled limit is reported instead of silently keeping its
    // old value.
    for (const auto& item : doc.items())
        if (why.empty() && std::none_of(std::begin(known), std::end(known), [&](const char* k) { return item.key() == k; }))
            why = Log::printable(item.key(), 40) + ": unknown limit";
    if (why.empty()) out = l;
    return why;
}

std::string WebRequests::configureFile(const std::string& path) {
    const std::filesystem::path file(path);
    nlohmann::json doc;
    ContentErrors errors;
    if (!readContentJson(file.parent_path(), file.filename().string(), doc, errors))
        return errors.empty() ? path + ": unreadable" : errors.front().text();
    // Reading starts from the current limits, so a key absent from the file keeps its present
    // value.
    WebLimits read = limits_;
    const std::string why = WebLimits::read(doc, read);
    if (!why.empty()) return file.filename().string() + ": " + why;
    limits_ = read;
    return {};
}

// ---- the request table ----

namespace {

void initCurlOnce() {
    // A static local is initialised once per process, so further WebRequests objects do not repeat
    // the global set-up.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

long millis(double seconds) { return static_cast<long>(std::lround(seconds * 1000.0)); }

}  // namespace

// The write callback needs the request, not just its bytes, to enforce the cap.
struct WebBodySink {
    // curl may deliver one body in many calls, so the cap is tested against the running total.
    // With a cap of 1000 and 900 bytes held, a chunk of 200 is dropped whole. overCap_ lets finish
    // tell this abort from other write errors.
    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto& r = *static_cast<WebRequest*>(user);
        const size_t n = size * count;
        if (r.bytes_.size() + n > r.cap_) {
            r.overCap_ = true;
            return 0;  // aborts the transfer with a write error
        }
        r.bytes_.append(data, n);
        return n;
    }
};

WebRequests::WebRequests(Log& log) : log_(log) {
    initCurlOnce();
    multi_ = curl_multi_init();
}

WebRequests::~WebRequests() {
    // Easy handles must leave the multi handle before it is cleaned up.
    cancelAll();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequests::addRoute(std::string prefix, std::string base) {
    routes_.emplace_back(std::move(prefix), std::move(base));
}

// Routes are tried in the order added and the first match wins, so a longer prefix has to be added
// before a shorter one that it begins with.
std::string WebRequests::routed(const std::string& url) const {
    if (routes_.empty()) return url;
    for (const auto& [prefix, base] : routes_)
        if (url.compare(0, prefix.size(), prefix) == 0) return base + url.substr(prefix.size());
    return {};
}

// Returns a request even on failure. A refused one is not done yet: its error is set here, but
// done_ waits for the next poll, so callers see the same sequence either way.
std::shared_ptr<WebRequest> WebRequests::get(std::string url, WebKind kind, Component* owner,
                                             std::weak_ptr<RoutineState> waiter) {
    auto r = std::make_shared<WebRequest>();
    r->kind_ = kind;
    r->owner_ = owner;
    // owner_ reads as null both when no owner was given and when it has gone; this flag tells the
    // two apart. hasWaiter_ does the same for the weak pointer.
    r->hasOwner_ = owner != nullptr;
    r->waiter_ = std::move(waiter);
    r->hasWaiter_ = !r->waiter_.expired();
    r->cap_ = kind == WebKind::Picture ? limits_.maxPictureBytes : limits_.maxDocumentBytes;
    // The result keeps the URL as asked for, not the routed target.
    r->result_.url = url;

    const std::string target = routed(url);
    if (target.empty()) {
        r->result_.error = "Cannot connect to destination host";
        refused_.push_back(r);
        return r;
    }
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        r->result_.error = "web requests are not available";
        refused_.push_back(r);
        return r;
    }
    r->easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(limits_.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(limits_.totalTimeout));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebBodySink::write);
    // The raw pointer stays valid because active_ shares ownership until the handle is detached,
    // even if the caller drops its copy.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    // A handle that was not added needs no removal from multi_, so it is freed directly and easy_
    // is cleared.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        r->easy_ = nullptr;
        r->result_.error = "web request could not be started";
        refused_.push_back(r);
        return r;
    }
    active_.push_back(r);
    return r;
}

// Removal comes before cleanup, as libcurl requires. Clearing easy_ makes a second call do
// nothing.
void WebRequests::detach(WebRequest& r) {
    if (!r.easy_) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r.easy_));
    curl_easy_cleanup(static_cast<CURL*>(r.easy_));
    r.easy_ = nullptr;
}

// Discards partial data but keeps any status already read. A failed picture request still carries
// a placeholder, so its picture is not null.
void WebRequests::fail(WebRequest& r, std::string error) {
    r.result_.ok = false;
    r.result_.error = std::move(error);
    r.result_.body.clear();
    if (r.kind_ == WebKind::Picture) r.result_.picture = placeholderPicture(r.result_.url);
    r.bytes_.clear();
    r.done_ = true;
}

void WebRequests::finish(WebRequest& r, int code) {
    long status = 0;
    // The status must be read before detach frees the handle.
    curl_easy_getinfo(static_cast<CURL*>(r.easy_), CURLINFO_RESPONSE_CODE, &status);
    r.result_.status = status;
    detach(r);
    // Tested before `code`, since curl reports the cap abort merely as a write error.
    if (r.overCap_) {
        fail(r, "body larger than " + std::to_string(r.cap_) + " bytes");
        return;
    }
    if (code != CURLE_OK) {
        std::string text = curl_easy_strerror(static_cast<CURLcode>(code));
        if (r.errorBuffer_[0]) text += std::string(": ") + r.errorBuffer_;
        fail(r, Log::printable(text));
        return;
    }
    // To curl a 404 is a completed transfer, so the status has to turn it into a failure, here
    // "HTTP/1.1 404".
    if (status >= 400) {
        fail(r, "HTTP/1.1 " + std::to_string(status));
        return;
    }
    r.result_.ok = true;
    if (r.kind_ == WebKind::Picture) {
        std::string why;
        r.result_.picture = decodePicture(r.bytes_, r.result_.url, why);
        // A picture that does not decode is logged and replaced, yet `ok` stays true: the transfer
        // itself succeeded. isPlaceholder tells the difference.
        if (!r.result_.picture) {
            log_.warning("Picture " + Log::printable(r.result_.url, 120) + " refused: " + why);
            r.result_.picture = placeholderPicture(r.result_.url);
        }
        r.bytes_.clear();
    } else {
        r.result_.body = std::move(r.bytes_);
    }
    r.done_ = true;
}

void WebRequests::poll() {
    for (auto& r : refused_) fail(*r, r->result_.error);
    refused_.clear();
    // Also keeps a null multi_ from being used below, since get adds nothing to active_ without
    // one.
    if (active_.empty()) return;

    // Owners that went away lose their requests before any byte more is read.
    std::erase_if(active_, [this](const std::shared_ptr<WebRequest>& r) {
        const auto waiter = r->waiter_.lock();
        // A waiter counts as gone when its state has been freed or its routine has finished.
        const bool orphaned = (r->hasOwner_ && !r->owner_) || (r->hasWaiter_ && (!waiter || waiter->finished()));
        if (!orphaned) return false;
        detach(*r);
        fail(*r, "cancelled: its owner went away");
        return true;
    });

    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
        // finish removes the handle, which invalidates `msg`, so the result code is passed by
        // value.
        if (owner) finish(*reinterpret_cast<WebRequest*>(owner), msg->data.result);
    }
    // Erased only after the loop, because the private pointers read there refer to requests that
    // active_ keeps alive.
    std::erase_if(active_, [](const std::shared_ptr<WebRequest>& r) { return r->done_; });
}

void WebRequests::waitForActivity(double seconds) {
    // Pending refusals need no network activity, so return at once and let the next poll report
    // them.
    if (active_.empty() || !refused_.empty() || !multi_) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(millis(seconds)), nullptr);
}

// Requests are marked done as well as dropped, so a holder testing done() does not wait forever.
void WebRequests::cancelAll() {
    for (auto& r : active_) {
        detach(*r);
        fail(*r, "cancelled");
    }
    active_.clear();
    for (auto& r : refused_) fail(*r, r->result_.error);
    refused_.clear();
}

// ---- awaiting from a routine ----

void WebGet::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    const std::shared_ptr<RoutineState>& state = h.promise().state;
    // Leaves request_ null and registers no resume condition.
    if (state->stopped || !state->world) return;
    // The URL is copied, not moved: the awaiter may be a temporary that the
    // coroutine frame copies and destroys more than once.
    request_ = state->world->web().get(url_, kind_, state->owner.get(), state);
    // The condition holds its own reference, so the request outlives its removal from active_
    // until the routine has been resumed.
    state->world->scheduler().resumeWhen(state, [r = request_] { return r->done(); });
}

WebResult WebGet::await_resume() {
    // Without a request the result is the default one: not ok, with an empty error.
    if (!request_) return WebResult{};
    return request_->result();
}

}  // namespace rc
