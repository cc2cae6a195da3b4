// The rewarded video: what each reward tag pays, the event log lines, and the
// paths that must pay nothing.
#include "ads/rewarded_video.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/services/log.h"
#include "engine/store/store.h"
#include "tests/ads/ads_fixture.h"

namespace rc::test {
namespace {

using Lines = std::vector<std::string>;

class RewardedVideoTest : public AdsTest {
protected:
    RewardedVideoTest() {
        adsManager();
        frame();  // start: the tag is reset, the first video loads
    }
    // The fallback of -1 means the key was never written, which keeps "nothing paid" apart from a
    // stored 0. A payout into an empty store counts from 0, so the first "Normal" reward reads
    // 100.
    int32_t score() { return world.store().getInt("Score", -1); }
};

TEST_F(RewardedVideoTest, EachTagPaysItsOwnTarget) {
    objectWith<standin::NewGameController>("GameController");
    objectWith<standin::Check_Points>("checkPOint");
    struct Case {
        std::string tag;
        Lines calls;
        int32_t score;
    } cases[] = {
        {"Normal", {}, 100},
        {"Double_The_Coins", {"NewGameController.RealWatchVideo"}, -1},
        {"Revive_Player", {"NewGameController.REALRestoreVideo"}, -1},
        {"ChecK_Point", {"Check_Points.GoToCheckp"}, -1},
        {"First_Point", {"Check_Points.GoToStart"}, -1},
        // tags compare exactly
        {"Check_Point", {}, -1},
        {"normal", {}, -1},
        {"", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tag '" + c.tag + "'");
        journal.clear();
        // A fresh store for each case; otherwise the 100 paid by the first case would still be
        // there when the later ones expect -1.
        world.setStore(std::make_unique<MemoryStore>());
        watchVideoWith(c.tag);
        EXPECT_EQ(journal.lines, c.calls);
        EXPECT_EQ(score(), c.score);
        EXPECT_EQ(RewardedVideo::Reward_Check, c.tag);  // a payout leaves the tag
    }
}

TEST_F(RewardedVideoTest, TheGraveControllerIsPaidWhenItIsTheSceneController) {
    struct Case {
        bool gameplay, grave;
        std::string tag;
        Lines calls;
    } cases[] = {
        {false, true, "Double_The_Coins", {"GraveController.RealWatchVideo"}},
        {false, true, "Revive_Player", {"GraveController.REALRestoreVideo"}},
        {true, true, "Revive_Player", {"NewGameController.REALRestoreVideo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        journal.clear();
        // With both controllers on the object, as in the last case, the gameplay one is paid and
        // the grave one gets no call.
        GameObject& controller = world.createObject("GameController");
        if (c.gameplay) controller.addComponent<standin::NewGameController>();
        if (c.grave) controller.addComponent<standin::GraveController>();
        watchVideoWith(c.tag);
        EXPECT_EQ(journal.lines, c.calls);
        // The next round creates another "GameController", so this one has to be gone before a
        // lookup by name could find it.
        world.destroy(controller);
        frame();
    }
}

TEST_F(RewardedVideoTest, APayoutWithNoTargetPaysNothing) {
    // "GameController" without a controller, no "checkPOint" at all, and an
    // inactive controller: each payout stops where its target is missing.
    world.createObject("GameController").addComponent<Inert>();
    GameObject& hidden = objectWith<standin::Check_Points>("checkPOint");
    hidden.setActive(false);
    for (std::string tag : {"Double_The_Coins", "Revive_Player", "ChecK_Point", "First_Point"}) {
        SCOPED_TRACE(tag);
        watchVideoWith(tag);
        EXPECT_TRUE(journal.lines.empty());
        EXPECT_EQ(score(), -1);
        // An empty journal would also result if no video had been watched, so the reward event is
        // looked for as well.
        EXPECT_TRUE(world.log().contains("HandleRewardedAdRewarded event received for 10 coins"));
    }
}

TEST_F(RewardedVideoTest, EventsAreLoggedWithTheShortestAmount) {
    EXPECT_EQ(world.log().count("HandleRewardedAdLoaded event received"), 1u);
    for (auto [amount, text] : {std::pair{10.0, "10"}, {2.5, "2.5"}, {0.1, "0.1"}, {-3.0, "-3"}}) {
        SCOPED_TRACE(text);
        // Cleared so that the lines of one viewing can be compared as a whole. The loaded line
        // comes first because showing a video starts loading its successor, which is ready before
        // the reward of the shown one is delivered.
        world.log().clear();
        watchVideoWith("Normal", {amount, "coins"});
        std::vector<std::string> lines;
        for (const LogLine& l : world.log().lines()) lines.push_back(l.text);
        EXPECT_EQ(lines, (Lines{"HandleRewardedAdLoaded event received",  // the next video
                                std::string("HandleRewardedAdRewarded event received for ") + text + " coins",
                                "HandleRewardedAdClosed event received"}));
    }
}

TEST_F(RewardedVideoTest, ARewardTypeWithControlBytesStaysOnOneLogLine) {
    watchVideoWith("Normal", {1, "coins\nAdapter: fake is initialized."});
    // The line break in the reward type is written as the four characters \x0a, so the text after
    // it cannot pass for a log entry of its own.
    EXPECT_TRUE(world.log().contains("HandleRewardedAdRewarded event received for 1 coins\\x0aAdapter"));
    EXPECT_FALSE(world.log().contains("\n"));
}

TEST_F(RewardedVideoTest, AVideoClosedBeforeTheEndPaysNothing) {
    objectWith<standin::NewGameController>("GameController");
    RewardedVideo::Reward_Check = "Double_The_Coins";
    video().ShowRewardedVideo();
    // The returned count of 1 confirms that a video really was on screen; without it, the missing
    // payout would prove nothing.
    EXPECT_EQ(sdk().closeAll(), 1);
    frame();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(world.log().contains("HandleRewardedAdClosed event received"));
    EXPECT_FALSE(world.log().contains("HandleRewardedAdRewarded"));
}

TEST_F(RewardedVideoTest, ThePayoutArrivesOnAFrameNotFromTheWatch) {
    RewardedVideo::Reward_Check = "Normal";
    video().ShowRewardedVideo();
    sdk().watchRewarded({10, "coins"});
    // The watch only queues its events: neither the store nor the log has changed until the next
    // frame. The 10 coins reported appear in the log alone, while the payout is AmountOfReward,
    // 100 here.
    EXPECT_EQ(score(), -1);
    EXPECT_FALSE(world.log().contains("HandleRewardedAdRewarded"));
    frame();
    EXPECT_EQ(score(), 100);
}

TEST_F(RewardedVideoTest, TheTagStaysUntilARewardedVideoStartsAgain) {
    objectWith<standin::NewGameController>("GameController");
    watchVideoWith("Revive_Player");
    // Hands back whatever the first payout left in the tag; had it been cleared, the second call
    // would not appear in the journal.
    watchVideoWith(RewardedVideo::Reward_Check);  // a free-coins button leaves the tag alone
    EXPECT_EQ(journal.with("NewGameController.REALRestoreVideo").size(), 2u);

    // The tag is static, so starting a second component resets it for the first one too.
    world.createObject("AdsManager2").addComponent<RewardedVideo>();
    frame();
    EXPECT_EQ(RewardedVideo::Reward_Check, "Normal");
}

TEST_F(RewardedVideoTest, NoVideoLoadedMeansNothingHappensAndNothingRetries) {
    objectWith<standin::NewGameController>("GameController");
    for (LoadOutcome outcome : {LoadOutcome::Fail, LoadOutcome::Stay}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        sdk().setRewardedLoads(outcome);
        // The constructor has already loaded a video, so a new load is needed to replace it with
        // one that fails or never finishes.
        video().Load_Rewarded_Vid();
        frame();
        sdk().setRewardedLoads(LoadOutcome::Ready);  // too late: a show starts no load
        RewardedVideo::Reward_Check = "Double_The_Coins";
        video().ShowRewardedVideo();
        frame(2);
        // By now a load started by the first show would have had two frames to succeed, so this
        // second show would reveal a retry.
        video().ShowRewardedVideo();
        EXPECT_FALSE(sdk().rewardedOnScreen());
        EXPECT_EQ(sdk().rewardedShows(), 0);
        EXPECT_EQ(RewardedVideo::Reward_Check, "Double_The_Coins");
    }
    // the tag the caller set is paid by the next video that is watched
    video().Load_Rewarded_Vid();
    frame();
    video().ShowRewardedVideo();
    sdk().watchRewarded();
    frame();
    // One line in total: the four shows without a video paid nothing, and the tag they left behind
    // is paid once.
    EXPECT_EQ(journal.lines, (Lines{"NewGameController.RealWatchVideo"}));
}

TEST_F(RewardedVideoTest, AShowPreparesTheNextVideoAndTheShownOneStillPays) {
    video().ShowRewardedVideo();
    frame();
    EXPECT_TRUE(video().rewardedAd->loaded());  // the next one
    video().ShowRewardedVideo();
    EXPECT_EQ(sdk().rewardedShows(), 2);
    sdk().closeAll();  // both off screen: the older one closes without its reward
    frame();
    EXPECT_EQ(score(), -1);
    // Two closed lines show that the first video still reports its events after rewardedAd has
    // moved on to the next one.
    EXPECT_EQ(world.log().count("HandleRewardedAdClosed event received"), 2u);
}

TEST_F(RewardedVideoTest, TheNormalRewardSaturatesAtTheEndsOfTheRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        // The sum is pinned to the int32 range instead of wrapping: (kMax - 5) + 100 gives kMax,
        // and (kMin + 5) - 100 gives kMin. The last case starts at the limit but moves away from
        // it, so it is an ordinary subtraction.
        int32_t stored, amount, expected;
    } cases[] = {
        {kMax - 5, 100, kMax},
        {kMax, 1, kMax},
        {kMin + 5, -100, kMin},
        {kMax, -100, kMax - 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.amount));
        world.store().setInt("Score", c.stored);
        video().AmountOfReward = c.amount;
        watchVideoWith("Normal");
        EXPECT_EQ(score(), c.expected);
    }
}

TEST_F(RewardedVideoTest, TheNormalRewardGoesToItsConfiguredKey) {
    video().RewardPlayerPreference = "MY_REWARD_KEY";
    video().AmountOfReward = 25;
    world.store().setInt("MY_REWARD_KEY", 5);
    watchVideoWith("Normal");
    EXPECT_EQ(world.store().getInt("MY_REWARD_KEY"), 30);
    // The 25 went onto the 5 under the configured key, giving 30, and the usual key was not
    // written as well.
    EXPECT_EQ(score(), -1);
}

}  // namespace
}  // namespace rc::test
