/*
 * Simulates an ad network around one state block, which AdSdk owns and the handles it makes reach
 * through weak pointers. Requests and player actions post closures to the queue, and poll() runs
 * them, which is where handlers fire. A full-screen ad goes one way: load(), a delivery, show(),
 * then watchRewarded() or closeAll(). Settings are read when a request is made, so changing them
 * later does not alter an outcome already queued.
 */
#include "kits/ads/ad_sdk.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/json_reader.h"

namespace rc {

// Kept as one copyable value so that configure() can edit a copy and swap it in whole.
struct AdSdkSettings {
    LoadOutcome interstitialLoads = LoadOutcome::Ready;
    LoadOutcome rewardedLoads = LoadOutcome::Ready;
    AdapterStatusMap adapters;
    AdReward defaultReward{10, "coins"};
};

// Holds banners and shown ads strongly while they point back weakly. Strong pointers both ways
// would form a cycle that is never freed.
struct AdSdkState {
    AdSdkSettings settings;
    std::vector<std::function<void()>> queue;
    std::vector<std::shared_ptr<BannerView>> banners;   // created, not destroyed
    std::vector<std::shared_ptr<FullScreenAd>> screen;  // on screen, oldest first
    int32_t interstitialShows = 0;
    int32_t rewardedShows = 0;
    int32_t cardShows = 0;
    // Starts at a value no real frame reaches, so the delivery on frame 0 is not mistaken for a
    // repeat.
    uint64_t lastDelivery = std::numeric_limits<uint64_t>::max();

    void post(std::function<void()> event) { queue.push_back(std::move(event)); }

    // Stops at the maximum, because overflowing a signed integer is undefined.
    static void count(int32_t& n) {
        if (n < std::numeric_limits<int32_t>::max()) ++n;
    }
};

namespace {

// Accepts integers that fit in 32 bits and leaves `out` untouched otherwise; 1.0 is refused
// because it is stored as a float. Unsigned values are compared as uint64_t first:
// 18446744073709551615 read as int64_t would become -1 and pass the range test.
bool int32Of(const nlohmann::json& v, int32_t& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}
                               : (v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                  v.get<int64_t>() > std::numeric_limits<int32_t>::max()))
        return false;
    out = static_cast<int32_t>(v.get<int64_t>());
    return true;
}

// A handler may replace itself on the handle while it runs: call a copy.
template <class F, class... A>
void fire(const F& handler, A&&... args) {
    // Calling an empty std::function throws, so events without a subscriber are dropped here.
    if (!handler) return;
    F copy = handler;
    copy(std::forward<A>(args)...);
}

}  // namespace

std::optional<LoadOutcome> parseLoadOutcome(std::string_view word) {
    if (word == "ready") return LoadOutcome::Ready;
    if (word == "fail") return LoadOutcome::Fail;
    if (word == "none") return LoadOutcome::Stay;
    return std::nullopt;
}

// ---- BannerView ----

void BannerView::load() {
    auto sdk = sdk_.lock();
    if (!sdk || destroyed_) return;
    // Banner loads always fill; a view without a unit cannot request anything.
    if (unitId_.empty()) return;
    // The weak capture lets a view die while its load is queued. The destroyed flag is tested
    // again on delivery because destroy() may run in between.
    sdk->post([self = weak_from_this()] {
        if (auto view = self.lock(); view && !view->destroyed_) view->loaded_ = true;
    });
}

void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    // Comes last because the list may hold the final reference to this view, so no member may be
    // touched afterwards.
    if (auto sdk = sdk_.lock()) std::erase_if(sdk->banners, [this](auto& b) { return b.get() == this; });
}

// ---- FullScreenAd ----

void FullScreenAd::load() {
    // A failed or closed ad is refused as well, so trying again takes a new handle.
    if (state_ != State::Idle) return;
    auto sdk = sdk_.lock();
    if (!sdk) {
        state_ = State::Failed;
        return;
    }
    state_ = State::Loading;
    // A missing unit id wins over the setting: such an ad fails even when its kind is set to Stay.
    const LoadOutcome outcome = unitId_.empty() ? LoadOutcome::Fail
                                : rewarded_     ? sdk->settings.rewardedLoads
                                                : sdk->settings.interstitialLoads;
    // Nothing is queued, so the ad remains Loading and neither handler fires.
    if (outcome == LoadOutcome::Stay) return;
    std::string error = unitId_.empty() ? "no ad unit id" : "no fill";
    // The strong capture keeps the ad alive until its outcome is delivered, even if the caller has
    // dropped the handle.
    sdk->post([self = shared_from_this(), outcome, error] {
        if (self->state_ != State::Loading) return;
        if (outcome == LoadOutcome::Ready) {
            // The state changes before the handler fires, so onLoaded can call show() straight
            // away.
            self->state_ = State::Loaded;
            fire(self->onLoaded);
        } else {
            self->state_ = State::Failed;
            fire(self->onFailedToLoad, error);
        }
    });
}

bool FullScreenAd::show() {
    auto sdk = sdk_.lock();
    if (!sdk || state_ != State::Loaded) return false;
    state_ = State::OnScreen;
    // Appending keeps the list oldest first, the order watchRewarded() relies on to find the
    // newest video. The entry also keeps the ad alive while it is shown.
    sdk->screen.push_back(shared_from_this());
    AdSdkState::count(rewarded_ ? sdk->rewardedShows : sdk->interstitialShows);
    return true;
}

// ---- AdSdk ----

AdSdk::AdSdk(World& world) : world_(world), state_(std::make_shared<AdSdkState>()) {}
AdSdk::~AdSdk() = default;

AdSdk& AdSdk::of(World& world) { return world.service<AdSdk>(); }

void AdSdk::setInterstitialLoads(LoadOutcome outcome) { state_->settings.interstitialLoads = outcome; }
void AdSdk::setRewardedLoads(LoadOutcome outcome) { state_->settings.rewardedLoads = outcome; }
LoadOutcome AdSdk::interstitialLoads() const { return state_->settings.interstitialLoads; }
LoadOutcome AdSdk::rewardedLoads() const { return state_->settings.rewardedLoads; }
void AdSdk::setAdapters(AdapterStatusMap adapters) { state_->settings.adapters = std::move(adapters); }
const AdapterStatusMap& AdSdk::adapters() const { return state_->settings.adapters; }
void AdSdk::setDefaultReward(AdReward reward) { state_->settings.defaultReward = std::move(reward); }
const AdReward& AdSdk::defaultReward() const { return state_->settings.defaultReward; }

std::string AdSdk::configure(std::string_view jsonText, const std::string& file) {
    using nlohmann::json;
    // The same reader as scene files: line and column of a syntax error, repeated keys refused.
    ContentErrors errors;
    json doc;
    if (!parseContentJson(jsonText, file, doc, errors)) return errors.front().text();
    auto problem = [&](std::string where, std::string reason) { return ContentError{file, std::move(where), std::move(reason)}.text(); };
    if (!doc.is_object()) return problem("/", "expected an object at the top");

    // Edits go to a copy that replaces the live settings only after the last key has passed, so
    // returning midway leaves them as they were. Absent keys keep the copied values.
    AdSdkSettings next = state_->settings;
    auto outcome = [](const json& v, LoadOutcome& out) -> std::string {
        auto parsed = v.is_string() ? parseLoadOutcome(v.get<std::string>()) : std::nullopt;
        if (!parsed) return "expected \"ready\", \"fail\" or \"none\"";
        out = *parsed;
        return {};
    };
    for (auto& [key, v] : doc.items()) {
        const std::string at = "/" + jsonPathToken(key);
        std::string err;
        if (key == "interstitial") {
            err = outcome(v, next.interstitialLoads);
        } else if (key == "rewarded") {
            err = outcome(v, next.rewardedLoads);
        } else if (key == "reward") {
            // With both required keys known to be present, a size other than 2 means there is an
            // extra key.
            if (!v.is_object() || !v.contains("amount") || !v["amount"].is_number() || !v.contains("type") ||
                !v["type"].is_string() || v.size() != 2)
                return problem(at, "expected {\"amount\": number, \"type\": string}");
            next.defaultReward = {v["amount"].get<double>(), v["type"].get<std::string>()};
        } else if (key == "adapters") {
            if (!v.is_array()) return problem(at, "expected an array");
            // The array replaces the old adapters rather than merging with them; an empty array
            // leaves none.
            next.adapters.clear();
            for (size_t i = 0; i < v.size(); ++i) {
                const json& a = v[i];
                const std::string entry = at + "/" + std::to_string(i);
                if (!a.is_object()) return problem(entry, "expected an object");
                AdapterStatus status;
                std::string name;
                int32_t number = 0;
                for (auto& [k, f] : a.items()) {
                    // A known key with a wrong type fails its condition and falls through to the
                    // same error as an unknown key. The state may be any 32-bit integer, which the
                    // enum's fixed underlying type can hold.
                    if (k == "name" && f.is_string()) name = f.get<std::string>();
                    else if (k == "state" && int32Of(f, number)) status.state = static_cast<AdapterState>(number);
                    else if (k == "latency" && int32Of(f, number) && number >= 0) status.latencyMillis = number;
                    else if (k == "description" && f.is_string()) status.description = f.get<std::string>();
                    else
                        return problem(entry + "/" + jsonPathToken(k),
                                       "unknown key or wrong type (name: string, state: integer, latency: "
                                       "milliseconds, description: string)");
                }
                // Catches an absent name and an empty one alike.
                if (name.empty()) return problem(entry + "/name", "required");
                // The parser's repeated-key check cannot see equal names in separate array
                // entries; emplace() reports them by refusing the second.
                if (!next.adapters.emplace(name, status).second)
                    return problem(entry + "/name", "\"" + name + "\" repeated");
            }
        } else {
            return problem(at, "unknown key (interstitial, rewarded, reward, adapters)");
        }
        if (!err.empty()) return problem(at, err);
    }
    state_->settings = std::move(next);
    return {};
}

std::string AdSdk::configureFile(const std::string& path) {
    // Binary mode passes the bytes on without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    return configure(text.str(), path);
}

void AdSdk::initialize(std::function<void(const AdapterStatusMap&)> done) {
    if (!done) return;
    // The adapter map is copied now, so `done` reports the states as they were at this call,
    // whatever is configured before delivery.
    state_->post([done = std::move(done), adapters = state_->settings.adapters] { done(adapters); });
}

std::shared_ptr<BannerView> AdSdk::createBanner(std::string unitId, AdSize size, AdPosition position) {
    auto view = std::make_shared<BannerView>();
    view->sdk_ = state_;
    view->unitId_ = std::move(unitId);
    view->size_ = size;
    view->position_ = position;
    // This reference keeps the banner up even if the caller drops the returned pointer; destroy()
    // is what removes it.
    state_->banners.push_back(view);
    return view;
}

// The SDK keeps no reference yet: until load() queues an event or show() lists the ad, only the
// caller keeps it alive.
std::shared_ptr<FullScreenAd> AdSdk::createInterstitial(std::string unitId) {
    auto ad = std::make_shared<FullScreenAd>();
    ad->sdk_ = state_;
    ad->unitId_ = std::move(unitId);
    return ad;
}

std::shared_ptr<FullScreenAd> AdSdk::createRewarded(std::string unitId) {
    auto ad = createInterstitial(std::move(unitId));
    // Must be set before load(), which uses it to choose between the two load settings.
    ad->rewarded_ = true;
    return ad;
}

void AdSdk::poll() {
    const uint64_t frame = world_.time().frameCount;
    if (state_->lastDelivery == frame) return;
    // Recorded before any event runs, so a handler that calls poll() returns at once. With two
    // pumps active on frame 7, the first delivers and the second does nothing.
    state_->lastDelivery = frame;
    // Moving the queue out lets handlers post while the loop runs: an event posted during frame 7
    // lands in the emptied queue and waits for a later frame. The clear() is needed because a
    // moved-from vector has no guaranteed content.
    std::vector<std::function<void()>> due = std::move(state_->queue);
    state_->queue.clear();
    for (auto& event : due) event();
}

bool AdSdk::watchRewarded(const AdReward& reward) {
    auto& screen = state_->screen;
    // Searches from the back, so a newer interstitial on top is skipped and the latest rewarded
    // video is found.
    auto it = std::find_if(screen.rbegin(), screen.rend(), [](auto& ad) { return ad->rewarded(); });
    if (it == screen.rend()) return false;
    // Copied before the erase, which would invalidate the iterator and might free the ad.
    std::shared_ptr<FullScreenAd> ad = *it;
    // A reverse iterator's base() lies one element further on, hence the step. In [A, B, C] with
    // `it` at B, it.base() is C and next(it).base() is B.
    screen.erase(std::next(it).base());
    ad->state_ = FullScreenAd::State::Closed;
    // One closure carries both events, so the reward comes before the close and in the same
    // delivery.
    state_->post([ad, reward] {
        fire(ad->onRewardEarned, reward);
        fire(ad->onClosed);
    });
    return true;
}

int32_t AdSdk::closeAll() {
    std::vector<std::shared_ptr<FullScreenAd>> closing = std::move(state_->screen);
    state_->screen.clear();
    for (auto& ad : closing) {
        ad->state_ = FullScreenAd::State::Closed;
        // Each ad gets its own event, oldest first, and only onClosed fires, so no reward is
        // granted.
        state_->post([ad] { fire(ad->onClosed); });
    }
    return static_cast<int32_t>(closing.size());
}

bool AdSdk::interstitialOnScreen() const {
    return std::any_of(state_->screen.begin(), state_->screen.end(), [](auto& ad) { return !ad->rewarded(); });
}

bool AdSdk::rewardedOnScreen() const {
    return std::any_of(state_->screen.begin(), state_->screen.end(), [](auto& ad) { return ad->rewarded(); });
}

bool AdSdk::bannerShown(AdSize size) const { return bannerCount(size) > 0; }

size_t AdSdk::bannerCount(AdSize size) const {
    return static_cast<size_t>(std::count_if(state_->banners.begin(), state_->banners.end(),
                                             [size](auto& b) { return b->size() == size; }));
}

int32_t AdSdk::interstitialShows() const { return state_->interstitialShows; }
int32_t AdSdk::rewardedShows() const { return state_->rewardedShows; }
int32_t AdSdk::cardShows() const { return state_->cardShows; }
void AdSdk::countCardShown() { AdSdkState::count(state_->cardShows); }

// Several pumps may call this in one frame, since poll() ignores repeats. While none updates,
// events stay queued.
void AdSdkPump::update() { AdSdk::of(world()).poll(); }

}  // namespace rc
