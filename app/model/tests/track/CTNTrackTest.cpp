// A track's edits over a real SDK track: the SDK takes each first, and the wrapper list and the
// transition map follow it, wrapper i always wrapping SDK clip i.
#include "CTNTrack.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxFxArbitraryData.h"
#include "CVxProjClip.h"
#include "CVxProjTrack.h"
#include "CVxProjTransition.h"
#include "ModelTesting.h"

#include <map>
#include <random>

namespace {

// No transition comes by itself, so that the SDK track's transitions are those the test set.
constexpr std::int32_t kNoDefaultTransitions = 4 | 0x10;

class CTNTrackTest : public ModelTimelineTest {
protected:
    void SetUp() override
    {
        ModelTimelineTest::SetUp();
        plain = makeTimeline(1280, 720, kNoDefaultTransitions);
        ASSERT_NE(plain, nullptr);
        track = plain->appendVideoTrack();
        ASSERT_NE(track, nullptr);
    }
    void TearDown() override
    {
        plain.reset();
        ModelTimelineTest::TearDown();
    }
    void appendNamed(std::initializer_list<const char*> names) { ASSERT_TRUE(appendNamedClips(*track, clip, names)); }
    QString namesOnTrack() const { return displayNames(*track); }
    QList<int> transitionKeys(int upTo = 8) const
    {
        QList<int> keys;
        for (int key = -1; key < upTo; ++key) {
            if (track->getTransitionBySourceClipIndex(key))
                keys.append(key);
        }
        return keys;
    }
    void setFades(std::initializer_list<int> cuts)
    {
        for (const int cut : cuts)
            ASSERT_NE(track->setBuiltinTransition(cut, QStringLiteral("Fade")), nullptr) << cut;
    }

    // Edits of every kind, each with the re-keying its command does.
    void editAtRandom(CTNTrack& edited, const QString& media, std::mt19937& random);

    std::unique_ptr<CTNTimeline> plain;
    CTNVideoTrack* track = nullptr;
};

TEST_F(CTNTrackTest, TheClipEndingNearestATimeIsTheOneWhoseEndIsTheNearestCut)
{
    appendNamed({ "a", "b", "c" });
    ASSERT_TRUE(track->moveClipToPosition(2, 3 * kClipLength, false, true));
    const struct {
        std::int64_t time;
        const char* nearest;
    } cases[] = {
        { 10000, "a" },
        { kClipLength + 10000, "a" },
        { kClipLength + kClipLength / 2, "a" },
        { 2 * kClipLength - 10000, "b" },
        { 2 * kClipLength + 10000, nullptr },
        { 3 * kClipLength + 10000, "b" },
        { 4 * kClipLength - 10000, "c" },
    };
    for (const auto& entry : cases) {
        const CTNClip* nearest = track->getClipEndingNearest(entry.time);
        EXPECT_EQ(nearest ? nearest->getDisplayName() : QString(), QString::fromLatin1(entry.nearest)) << entry.time;
    }
}

TEST_F(CTNTrackTest, TransitionsAreReKeyedAsClipsComeAndGo)
{
    const struct {
        bool inserted;
        QList<int> keys;
    } cases[] = {
        { true, { 0, 3, 4 } },
        { false, { 0, 1, 2 } },
    };
    for (const auto& entry : cases) {
        plain->removeVideoTrack(0);
        track = plain->appendVideoTrack();
        appendNamed({ "a", "b", "c", "d", "e" });
        setFades({ 0, 1, 2, 3 });
        track->shiftTransitions(2, 1, entry.inserted);
        EXPECT_EQ(transitionKeys(), entry.keys) << entry.inserted;
        for (const int key : entry.keys)
            EXPECT_EQ(track->getTransitionBySourceClipIndex(key)->getSourceClipIndex(), key);
    }
}

TEST_F(CTNTrackTest, ARemovedClipTakesTheTransitionsBesideItOnly)
{
    appendNamed({ "a", "b", "c", "d", "e" });
    setFades({ 1, 2, 3 });
    ASSERT_TRUE(track->removeClip(2, true));
    EXPECT_EQ(transitionKeys(), QList<int>({ 3 }));
    EXPECT_EQ(namesOnTrack(), QStringLiteral("a b d e"));
    track->shiftTransitions(2, 1, false);
    EXPECT_TRUE(agreesWithSdkTrack(*track));
}

TEST_F(CTNTrackTest, AClipMovedFarStillWrapsItsOwnSdkClip)
{
    appendNamed({ "a", "b", "c", "d" });
    ASSERT_TRUE(track->moveClip(0, 2));
    EXPECT_EQ(namesOnTrack(), QStringLiteral("b c a d"));
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    ASSERT_TRUE(track->moveClip(3, 0));
    EXPECT_EQ(namesOnTrack(), QStringLiteral("d b c a"));
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    ASSERT_TRUE(track->moveClipToPosition(1, 8 * kClipLength, false, true));
    EXPECT_EQ(namesOnTrack(), QStringLiteral("d c a b"));
    EXPECT_TRUE(agreesWithSdkTrack(*track));
}

// A clip remembers where it was last found; after every edit each wrapper, held from before it,
// must still answer with the SDK clip at its own new place, and one taken away with none.
TEST_F(CTNTrackTest, AClipFoundBeforeAnEditFindsItsNewSdkClipAfterIt)
{
    appendNamed({ "a", "b", "c", "d", "e" });
    QVector<QSharedPointer<CTNClip>> wrappers = wrappersLookedUp(*track);
    ASSERT_TRUE(track->moveClip(0, 3));
    EXPECT_TRUE(eachWrapsItsOwnSdkClip(*track, wrappers)) << "move";
    wrappers = wrappersLookedUp(*track);
    ASSERT_TRUE(track->removeClip(0, false));
    EXPECT_TRUE(eachWrapsItsOwnSdkClip(*track, wrappers)) << "remove";
    EXPECT_EQ(wrappers.front()->getVxsProjClip(), nullptr);
    wrappers = wrappersLookedUp(*track);
    ASSERT_NE(track->insertClip(clip, 0, 40000, 1), nullptr);
    EXPECT_TRUE(eachWrapsItsOwnSdkClip(*track, wrappers)) << "insert";
}

// An add at a time may change other clips too (the SDK cuts or takes away what lies there); only
// an add that changed nothing else keeps the other wrappers without following them again.
TEST_F(CTNTrackTest, AnAddAtATimeFollowsWhatTheSdkDidAroundIt)
{
    const struct {
        const char* where;
        std::int64_t inPoint;
        std::int64_t trimOut;
        const char* names;
    } cases[] = {
        { "after the last clip", 3 * kClipLength, 40000, "a b c x" },
        { "in a gap", 3 * kClipLength + 80000, 40000, "a b c x" },
        { "into the middle of a clip", kClipLength + 80000, 40000, "a b x b c" },
        { "over a whole clip", kClipLength, kClipLength, "a x c" },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.where);
        plain = makeTimeline(1280, 720, kNoDefaultTransitions);
        ASSERT_NE(plain, nullptr);
        track = plain->appendVideoTrack();
        ASSERT_NE(track, nullptr);
        appendNamed({ "a", "b", "c" });
        CTNClip* added = track->addClip(clip, entry.inPoint, 0, entry.trimOut, {}, {}, {}, QStringLiteral("x"));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(namesOnTrack(), QLatin1String(entry.names));
        EXPECT_TRUE(agreesWithSdkTrack(*track));
    }
}

TEST_F(CTNTrackTest, AnEmptyTransitionNameTakesTheTransitionAway)
{
    appendNamed({ "a", "b" });
    CTNVideoTransition* fade = track->setBuiltinTransition(0, QStringLiteral("Fade"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKind(), CTNVideoTransition::kBuiltin);
    EXPECT_EQ(fade->getTransitionName(), QStringLiteral("Fade"));
    EXPECT_EQ(track->setBuiltinTransition(0, QString()), nullptr);
    EXPECT_EQ(track->getTransitionBySourceClipIndex(0), nullptr);
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    // Where the clips do not touch there is no cut, and the map keeps what it had.
    ASSERT_NE(track->setBuiltinTransition(0, QStringLiteral("Fade")), nullptr);
    ASSERT_TRUE(track->moveClipToPosition(1, 3 * kClipLength, false, true));
    EXPECT_EQ(track->setBuiltinTransition(0, QStringLiteral("Fade")), nullptr);
    EXPECT_TRUE(agreesWithSdkTrack(*track));
}

TEST_F(CTNTrackTest, WithoutAnSdkTrackAddsRefuseQuietly)
{
    VxSetLogToFile(true);
    CTNVideoTrack detached;
    EXPECT_EQ(detached.addClip(clip, 0), nullptr);
    EXPECT_EQ(detached.insertClip(clip, 0, 40000, 0), nullptr);
    EXPECT_FALSE(detached.removeClip(0, false));
    EXPECT_FALSE(detached.moveClip(0, 1));
    EXPECT_EQ(detached.setBuiltinTransition(0, QStringLiteral("Fade")), nullptr);
    EXPECT_TRUE(fileRecords().empty());
}

// Random edits, each followed by the re-keying its command does, must leave the wrappers and the
// transition map in step with the SDK track.
TEST_F(CTNTrackTest, RandomEditsKeepTheWrappersInStepWithTheSdkTrack)
{
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    CTNAudioTrack* audio = plain->appendAudioTrack();
    ASSERT_NE(audio, nullptr);
    for (CTNTrack* edited : { static_cast<CTNTrack*>(track), static_cast<CTNTrack*>(audio) }) {
        const bool video = edited == track;
        SCOPED_TRACE(video ? "video track" : "audio track");
        editAtRandom(*edited, video ? clip : sound, random);
    }
}

void CTNTrackTest::editAtRandom(CTNTrack& edited, const QString& media, std::mt19937& random)
{
    const auto below = [&random](int count) { return int(random() % unsigned(std::max(count, 1))); };
    const auto frames = [&below](int most) { return std::int64_t(below(most)) * 40000; };
    int made = 0;
    // Held, so that no pointer of a clip that went is taken again by a new one.
    std::vector<CVxRefPtr<CVxProjClip>> held;
    std::map<const CVxProjClip*, QString> named;
    for (int step = 0; step < 300; ++step) {
        const int count = edited.getClipCount();
        std::string edit;
        switch (below(count < 3 ? 2 : 5)) {
        case 0: {
            const std::int64_t trimIn = frames(5);
            edit = "append";
            edited.appendClip(media, trimIn, trimIn + 40000 + frames(5));
            break;
        }
        case 1: {
            const int index = below(count + 1);
            const std::int64_t trimIn = frames(5);
            edit = "insert at " + std::to_string(index);
            if (edited.insertClip(media, trimIn, trimIn + 40000 + frames(5), index) && count > 0)
                edited.shiftTransitions(index, 1, true);
            break;
        }
        case 2: {
            const int index = below(count);
            edit = "remove " + std::to_string(index);
            if (edited.removeClip(index, below(2) == 0))
                edited.shiftTransitions(index, 1, false);
            break;
        }
        case 3: {
            const int from = below(count);
            const int to = below(count);
            edit = "move " + std::to_string(from) + " to " + std::to_string(to);
            if (edited.moveClip(from, to) && from != to) {
                edited.shiftTransitions(from, 1, false);
                edited.shiftTransitions(to, 1, true);
            }
            break;
        }
        default: {
            const int cut = below(count - 1);
            edit = "fade at " + std::to_string(cut);
            const bool none = below(4) == 0;
            if (edited.getTrackType() == CTNTrack::kVideoTrack)
                edited.setBuiltinTransition(cut, none ? QString() : QStringLiteral("Fade"));
            else
                edited.setBuiltinAudioTransition(cut, none ? QString() : QStringLiteral("Audio Fading"));
            break;
        }
        }
        ASSERT_TRUE(agreesWithSdkTrack(edited)) << "after step " << step << ": " << edit;
        // Each wrapper carries the name it was given beside its own SDK clip.
        CVxRefPtr<CVxProjTrack> sdkTrack;
        edited.getVxsTrack(&sdkTrack);
        for (int index = 0; index < edited.getClipCount(); ++index) {
            CTNClip* wrapper = edited.getClipByIndex(index);
            CVxProjClip* sdkClip = sdkTrack->getClipByIndex(std::uint32_t(index));
            if (wrapper->getDisplayName().isEmpty()) {
                wrapper->setDisplayName(QString::number(made++));
                held.push_back(VxShareRef(sdkClip));
                named.emplace(sdkClip, wrapper->getDisplayName());
                continue;
            }
            const auto found = named.find(sdkClip);
            ASSERT_TRUE(found != named.end() && found->second == wrapper->getDisplayName())
                << "after step " << step << ": " << edit << ", wrapper " << index << " is of another clip";
        }
        if (edited.getClipCount() > 12) {
            ASSERT_TRUE(edited.removeClip(0, false));
            edited.shiftTransitions(0, 1, false);
        }
    }
}

} // namespace
