/*
 * Loads a rewarded ad, shows it on request and pays when the reward is reported as earned. The
 * class-wide Reward_Check tag ties the request to the payment: it is read only when the reward
 * arrives, so a tag changed in between changes what is paid. "Normal" adds AmountOfReward to a
 * stored number, while the other known tags go through kPayouts to an operation on a named scene
 * object.
 */
#include "ads/rewarded_video.h"

#include <charconv>

#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "common/by_name.h"
#include "common/saturating.h"

namespace rc {

namespace {

// What a tag pays: an operation of the first of `types` found on `object`.
struct Payout {
    std::string_view tag;
    std::string_view object;
    // Tried in order; an empty name is skipped.
    std::string_view types[2];
    std::string_view op;
};

// The grave-mode controller sets the same tags from its own "GameController",
// so the payout reaches whichever controller that scene carries.
constexpr Payout kPayouts[] = {
    {"Double_The_Coins", "GameController", {"NewGameController", "GraveController"}, "RealWatchVideo"},
    {"Revive_Player", "GameController", {"NewGameController", "GraveController"}, "REALRestoreVideo"},
    {"ChecK_Point", "checkPOint", {"Check_Points", {}}, "GoToCheckp"},
    {"First_Point", "checkPOint", {"Check_Points", {}}, "GoToStart"},
};

// The amount in its shortest decimal form (10 prints as "10"); the type comes
// from the network, so it is kept to one printable line.
std::string rewardedLine(const AdReward& reward) {
    char amount[64];
    // to_chars writes no terminating zero, so the text is taken as the range from amount to end.
    char* end = std::to_chars(amount, amount + sizeof amount, reward.amount).ptr;
    return "HandleRewardedAdRewarded event received for " + std::string(amount, end) + " " +
           Log::printable(reward.type);
}

}  // namespace

void RewardedVideo::start() {
    // The tag is static and outlives the component, so one left by an earlier instance is reset
    // here.
    Reward_Check = "Normal";
    Load_Rewarded_Vid();
}

void RewardedVideo::Load_Rewarded_Vid() {
    rewardedAd = AdSdk::of(world()).createRewarded(adUnitId);
    // The callbacks belong to the ad and may fire after this component is gone, so they hold a Ref
    // and test it before use.
    Ref<RewardedVideo> self(this);
    rewardedAd->onLoaded = [self] {
        if (self) self->HandleRewardedAdLoaded();
    };
    rewardedAd->onRewardEarned = [self](const AdReward& reward) {
        if (self) self->HandleRewardedAdRewarded(reward);
    };
    rewardedAd->onClosed = [self] {
        if (self) self->HandleRewardedAdClosed();
    };
    rewardedAd->load();
}

void RewardedVideo::ShowRewardedVideo() {
    if (!rewardedAd || !rewardedAd->loaded()) return;
    rewardedAd->show();
    // Replaces rewardedAd with a fresh ad at once, so the next one can load early; until it has
    // loaded, further requests return at the check above.
    Load_Rewarded_Vid();
}

void RewardedVideo::HandleRewardedAdLoaded() { world().log().info("HandleRewardedAdLoaded event received"); }

void RewardedVideo::HandleRewardedAdClosed() { world().log().info("HandleRewardedAdClosed event received"); }

void RewardedVideo::HandleRewardedAdRewarded(const AdReward& reward) {
    world().log().info(rewardedLine(reward));
    if (!Reward_Check.empty()) payOut();
}

void RewardedVideo::payOut() {
    if (Reward_Check == "Normal") {
        Store& store = world().store();
        store.setInt(RewardPlayerPreference,
                     saturatingAdd(store.getInt(RewardPlayerPreference, 0), AmountOfReward));
        return;
    }
    // The first successful call ends the payout: Revive_Player tries NewGameController, then
    // GraveController. A tag missing from the table, or one whose objects do not answer, pays
    // nothing.
    for (const Payout& p : kPayouts) {
        if (p.tag != Reward_Check) continue;
        for (std::string_view type : p.types)
            if (!type.empty() && callOnNamed(world(), p.object, type, p.op)) return;
        return;
    }
}

void RewardedVideo::describe(Describe<RewardedVideo>& d) {
    d.field("adUnitId", &RewardedVideo::adUnitId)
        .field("RewardPlayerPreference", &RewardedVideo::RewardPlayerPreference)
        .field("AmountOfReward", &RewardedVideo::AmountOfReward)
        .op("Load_Rewarded_Vid", &RewardedVideo::Load_Rewarded_Vid)
        .op("ShowRewardedVideo", &RewardedVideo::ShowRewardedVideo)
        .global("Reward_Check", &RewardedVideo::Reward_Check);
}

}  // namespace rc
