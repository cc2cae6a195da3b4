// The simulated advertising SDK: banner views, interstitials and rewarded videos,
// and the adapter states reported at start-up. Nothing leaves the machine.
//
// One AdSdk per World (AdSdk::of). Loads, initialisation and the player's actions
// only queue their outcome; poll() delivers the queue once per frame from the
// update of an AdSdkPump, so every event reaches the game on the main thread at
// frame time, never from inside the call that caused it.
//
// Handles are shared: the component that made one holds it, and the SDK holds it
// too while it is on screen or has an event queued, so a shown ad keeps its
// subscriptions after its owner has moved on to the next one. Handles only hold
// the SDK weakly: one kept in a class-wide value past its world is inert.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class World;
struct AdSdkState;

/// A banner size in density-independent points.
struct AdSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
    static const AdSize Banner;           ///< 320 x 50, the standard banner
    static const AdSize MediumRectangle;  ///< 300 x 250, the big banner
};
inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::MediumRectangle{300, 250};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// What every load of a kind does: complete as loaded on the next delivery, fail
/// on the next delivery, or stay loading for good.
enum class LoadOutcome { Ready, Fail, Stay };
/// "ready", "fail" or "none"; nullopt for any other word.
std::optional<LoadOutcome> parseLoadOutcome(std::string_view word);

/// A reward as the SDK reports it.
struct AdReward {
    double amount = 0;
    std::string type;
};

/// One mediation adapter's state after initialisation.
enum class AdapterState : int32_t { NotReady = 0, Ready = 1 };
struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    int32_t latencyMillis = 0;
    std::string description;
};
/// Adapter name -> status, as the initialisation reports it.
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

/// A banner overlay. It is on screen from creation until destroy(), across scene loads.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    /// Requests an ad; the view shows it once the load is delivered.
    void load();
    /// Removes the view from the screen at once. Harmless when already destroyed.
    void destroy();

private:
    friend class AdSdk;
    std::weak_ptr<AdSdkState> sdk_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_ = AdPosition::Top;
    bool loaded_ = false;
    bool destroyed_ = false;
};

/// A full-screen ad: an interstitial, or a rewarded video with its reward event.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class State { Idle, Loading, Loaded, Failed, OnScreen, Closed };

    const std::string& unitId() const { return unitId_; }
    bool rewarded() const { return rewarded_; }
    State state() const { return state_; }
    bool loaded() const { return state_ == State::Loaded; }
    bool onScreen() const { return state_ == State::OnScreen; }
    /// Requests an ad; its outcome follows the SDK's setting for this kind. Ignored
    /// unless the ad is idle (an ad is loaded at most once).
    void load();
    /// Puts a loaded ad on screen; false (nothing shown) when it is not loaded.
    bool show();

    // Events, delivered by AdSdk::poll.
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void(const AdReward&)> onRewardEarned;  ///< rewarded videos only
    std::function<void()> onClosed;

private:
    friend class AdSdk;
    std::weak_ptr<AdSdkState> sdk_;
    std::string unitId_;
    bool rewarded_ = false;
    State state_ = State::Idle;
};
using InterstitialAd = FullScreenAd;
using RewardedAd = FullScreenAd;

class AdSdk {
public:
    explicit AdSdk(World& world);
    ~AdSdk();
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    /// The SDK of `world`, made on first use.
    static AdSdk& of(World& world);

    // ---- settings ----
    void setInterstitialLoads(LoadOutcome outcome);
    void setRewardedLoads(LoadOutcome outcome);
    LoadOutcome interstitialLoads() const;
    LoadOutcome rewardedLoads() const;
    void setAdapters(AdapterStatusMap adapters);
    const AdapterStatusMap& adapters() const;
    /// The reward that watchRewarded() without arguments grants.
    void setDefaultReward(AdReward reward);
    const AdReward& defaultReward() const;
    /// Applies settings from a JSON document (see content/ads.json); keys left out
    /// keep their value. On error nothing is applied and the reason is returned
    /// as "FILE: PLACE: reason", like a scene file's.
    std::string configure(std::string_view jsonText, const std::string& file = "ads.json");
    /// configure() with the text of a file; an unreadable file is an error.
    std::string configureFile(const std::string& path);

    // ---- what the game calls ----
    /// Starts the SDK; `done` gets the adapter states on a later delivery.
    void initialize(std::function<void(const AdapterStatusMap&)> done);
    std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);
    std::shared_ptr<FullScreenAd> createInterstitial(std::string unitId);
    std::shared_ptr<FullScreenAd> createRewarded(std::string unitId);

    /// Delivers every event queued before this call, at most once per frame;
    /// events queued meanwhile wait for the next frame's delivery.
    void poll();

    // ---- what the player does (the scenario runner) ----
    /// The newest rewarded video on screen is watched to the end: it leaves the
    /// screen now; reward-earned, then closed follow. False when none is on screen.
    bool watchRewarded(const AdReward& reward);
    bool watchRewarded() { return watchRewarded(defaultReward()); }
    /// Every interstitial and rewarded video on screen is closed (a rewarded video
    /// closed this way earns nothing). Returns how many were closed.
    int32_t closeAll();

    // ---- what is on screen, and counts since the world began ----
    bool interstitialOnScreen() const;
    bool rewardedOnScreen() const;
    /// A banner view of that size has been created and not destroyed, loaded or not.
    bool bannerShown(AdSize size) const;
    size_t bannerCount(AdSize size) const;
    int32_t interstitialShows() const;
    int32_t rewardedShows() const;
    /// In-house cross-promotion cards shown; the card's component counts them.
    int32_t cardShows() const;
    void countCardShown();

private:
    World& world_;
    std::shared_ptr<AdSdkState> state_;
};

/// Delivers its world's SDK events in its per-frame update. Every ad component
/// derives from it, so events flow while any of them is active.
class AdSdkPump : public Component {
    RC_COMPONENT(AdSdkPump, Component)
    void update() override;
};

}  // namespace rc
