#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Title, a middle clip and trailer: three touching 1 s stills whose ends carry the theme roles.
struct ProjTrackThemeRulesTest : ProjClipFixture {
    ProjTrackThemeRulesTest()
    {
        for (int i = 0; i < 3; ++i)
            addStill(0, 1000000);
        static_cast<CVxProjVideoClip*>(videoTrack->getClipByIndex(0))->setThemeRole(1);
        static_cast<CVxProjVideoClip*>(videoTrack->getClipByIndex(2))->setThemeRole(2);
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> spans() const
    {
        std::vector<std::pair<std::int64_t, std::int64_t>> placed;
        for (std::uint32_t i = 0; i < videoTrack->getClipCount(); ++i)
            placed.emplace_back(
                videoTrack->getClipByIndex(i)->getInPoint(), videoTrack->getClipByIndex(i)->getOutPoint());
        return placed;
    }
};

using ThemeRuleEdit = std::function<bool()>;

TEST_F(ProjTrackThemeRulesTest, EditsKeepTheTitleFirstAndTheTrailerLast)
{
    EXPECT_TRUE(videoTrack->hasThemeTitle());
    EXPECT_TRUE(videoTrack->hasThemeTrailer());
    const auto before = spans();
    struct SCase {
        ThemeRuleEdit edit;
        const char* message;
    };
    const SCase cases[] = {
        { [this] { return videoTrack->insertClip(still(), 0) >= 0; },
            "Inserting video clip before theme title is not allowed!" },
        { [this] { return videoTrack->insertClipTrimmed(still(), 0, 10, 0) >= 0; },
            "Inserting video clip before theme title is not allowed!" },
        { [this] { return videoTrack->appendClip(still()) >= 0; },
            "Inserting video clip after theme trailer is not allowed!" },
        { [this] { return videoTrack->insertClipTrimmed(still(), 0, 10, 99) >= 0; },
            "Inserting video clip after theme trailer is not allowed!" },
        { [this] { return videoTrack->removeClip(0, false); }, "Removing theme title/trailer is not allowed!" },
        { [this] { return videoTrack->removeClip(2, true); }, "Removing theme title/trailer is not allowed!" },
        { [this] { return videoTrack->removeRange(999999, 1500000, false); },
            "Removing theme title clip is not allowed!" },
        { [this] { return videoTrack->removeRange(1500000, 2000001, true); },
            "Removing theme trailer clip is not allowed!" },
        // Placing over the title or the trailer clears the range first.
        { [this] { return videoTrack->addClip(still(), 2500000, 0, 10) >= 0; },
            "Removing theme trailer clip is not allowed!" },
        { [this] { return videoTrack->moveClip(0, 1); }, "Moving theme title/trailer is not allowed!" },
        { [this] { return videoTrack->moveClip(1, 2); }, "Moving video clip after theme trailer is not allowed!" },
        { [this] { return videoTrack->moveClip(1, 0); }, "Moving video clip before theme title is not allowed!" },
        { [this] { return videoTrack->moveClipToPosition(2, 0, true, false); },
            "Moving theme title/trailer is not allowed!" },
    };
    for (const SCase& c : cases) {
        context.released.clear();
        const std::string log = debugOutputOf([&] { EXPECT_FALSE(c.edit()) << c.message; });
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(spans(), before) << c.message;
        EXPECT_TRUE(context.released.empty()) << c.message;
    }
}

TEST_F(ProjTrackThemeRulesTest, TheMiddleStaysEditableAndTheThemeCodeInsertsPastTheRules)
{
    ASSERT_EQ(videoTrack->insertClipTrimmed(still(), 0, 500000, 1), 1);
    ASSERT_TRUE(videoTrack->removeRange(1000000, 1200000, false));
    ASSERT_TRUE(videoTrack->moveClip(2, 1));
    EXPECT_EQ(spans(),
        (std::vector<std::pair<std::int64_t, std::int64_t>> {
            { 0, 1000000 }, { 1000000, 2000000 }, { 2000000, 2300000 }, { 2300000, 3300000 } }));

    CVxRefPtr<CVxProjClip> title;
    ASSERT_EQ(videoTrack->insertClipUnchecked(still(), 0, &title), 0);
    EXPECT_EQ(title->getOutPoint(), 4000000);
    EXPECT_FALSE(videoTrack->hasThemeTitle());
    ASSERT_EQ(videoTrack->insertClipUnchecked(still(), videoTrack->getClipCount()), 5);
    EXPECT_FALSE(videoTrack->hasThemeTrailer());
    EXPECT_EQ(videoTrack->getDuration(), 11300000);
}

TEST_F(ProjTrackThemeRulesTest, AudioTracksHaveNoThemeClips)
{
    addSound(200);
    addSound(200);
    EXPECT_FALSE(audioTrack->hasThemeTitle());
    EXPECT_FALSE(audioTrack->hasThemeTrailer());
    EXPECT_GE(audioTrack->insertClip(wav(100), 0), 0);
    EXPECT_TRUE(audioTrack->removeClip(audioTrack->getClipCount() - 1, false));
}

} // namespace
