// The edits of template mode on a template's slots and captions, linked to a test timeline's clip
// and caption as the bridge links them when it builds a template timeline.
#include "BridgeTesting.h"
#include "CTNClip.h"
#include "CTNTemplateCaption.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplateCompoundCaption.h"
#include "CTNTimeline.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackCaption.h"
#include "ITNTimelineItems.h"
#include "TestPackages.h"
#include "VxAssetPackageType.h"

#include <QTemporaryDir>

#include <functional>

namespace {

constexpr std::int64_t kSecond = 1000000;

class CTNTemplateItemsTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        timeline = mainTimelineWithClip();
        ASSERT_TRUE(timeline);
        clip = timeline->getVideoTrackByIndex(1)->getClipByIndex(0);
        ASSERT_NE(clip, nullptr);
        replacement = media.filePath("replacement.mp4");
        ASSERT_TRUE(writeQuarterClip(replacement, 50));
    }
    void TearDown() override
    {
        bridge()->releaseMainTimeline();
        BridgeTest::TearDown();
    }
    // A slot of the footage, linked to the test clip.
    std::unique_ptr<CTNTemplateClipInfo> linkedSlot(bool canReplace)
    {
        SVxTemplateClipInfo use;
        use.canReplace = canReplace;
        auto slot = std::make_unique<CTNTemplateClipInfo>(QStringLiteral("a"), use);
        slot->setClip(clip);
        slot->setTimeline(timeline.data());
        return slot;
    }

    QSharedPointer<CTNTimeline> timeline;
    CTNClip* clip = nullptr;
    QTemporaryDir media;
    QString replacement;
};

TEST_F(CTNTemplateItemsTest, ASlotTakesTheUsersFileWithTheTrimGivenWhicheverWayTheTrimMoves)
{
    const struct {
        std::int64_t trimIn;
        std::int64_t trimOut;
    } cases[] = {
        // Entirely after the clip's trim out (0.4 s): the trim out must move first.
        { 1 * kSecond, 1600000 },
        { 200000, 600000 },
        // A range of no length is the caller's to give.
        { 800000, 800000 },
    };
    const std::unique_ptr<CTNTemplateClipInfo> slot = linkedSlot(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trimIn);
        ASSERT_TRUE(slot->replaceClip(replacement, c.trimIn, c.trimOut));
        EXPECT_EQ(clip->getFilePath(), replacement);
        if (c.trimOut > c.trimIn) {
            EXPECT_EQ(clip->getTrimIn(), c.trimIn);
            EXPECT_EQ(clip->getTrimOut(), c.trimOut);
            EXPECT_EQ(slot->getClipDuration(), c.trimOut - c.trimIn);
        }
    }
    EXPECT_EQ(slot->getClipInPoint(), clip->getInPoint());
    slot->setVolumeGain(0.5f);
    EXPECT_FLOAT_EQ(clip->getVolumeGain(), 0.5f);
    EXPECT_FLOAT_EQ(slot->getVolumeGain(), 0.5f);
}

TEST_F(CTNTemplateItemsTest, ARefusedReplacementLeavesTheClipAsItWas)
{
    const QString original = clip->getFilePath();
    const std::int64_t trimOut = clip->getTrimOut();
    const std::unique_ptr<CTNTemplateClipInfo> replaceable = linkedSlot(true);
    const std::unique_ptr<CTNTemplateClipInfo> locked = linkedSlot(false);
    const struct {
        const char* what;
        std::function<bool()> replace;
        const char* record;
    } cases[] = {
        { "empty path", [&] { return replaceable->replaceClip(QString(), 0, kSecond); }, nullptr },
        { "reversed trim", [&] { return replaceable->replaceClip(replacement, kSecond, 0); },
            "replaceClip input param error!" },
        // The footage's flag holds over the clip's own.
        { "locked footage", [&] { return locked->replaceClip(replacement, 0, kSecond); },
            "replaceClip footage can't replace!" },
        { "missing file", [&] { return replaceable->replaceClip(media.filePath("gone.mp4"), 0, kSecond); },
            "replaceClip::changeClipFilePath failed!" },
    };
    for (const auto& c : cases) {
        log.install();
        EXPECT_FALSE(c.replace()) << c.what;
        if (c.record)
            EXPECT_TRUE(log.contains(c.record)) << c.what;
        EXPECT_EQ(clip->getFilePath(), original) << c.what;
        EXPECT_EQ(clip->getTrimOut(), trimOut) << c.what;
    }

    // A slot never linked answers nothing and says so only for the volume.
    log.install();
    CTNTemplateClipInfo unlinked;
    EXPECT_FALSE(unlinked.replaceClip(replacement, 0, kSecond));
    EXPECT_FALSE(log.contains("replaceClip"));
    EXPECT_EQ(unlinked.getClipDuration(), 0);
    EXPECT_EQ(unlinked.getClipInPoint(), 0);
    EXPECT_EQ(unlinked.getVolumeGain(), 0.0f);
    EXPECT_TRUE(log.contains("getVolumeGain clip list is empty!"));
    unlinked.setVolumeGain(0.3f);
}

TEST_F(CTNTemplateItemsTest, ACaptionTakesItsNewTextOnTheTimeline)
{
    const ITNTimelineItems* items = timelineItems();
    ASSERT_NE(items, nullptr);
    const STNTimelineItem added = items->addCaption(*timeline, QStringLiteral("Old"), 0, kSecond, false, QString());
    ASSERT_NE(added.caption, nullptr);
    const CVxRefPtr<CVxProjTimelineCaption> sdkCaption = items->vxsCaption(*added.caption);
    ASSERT_TRUE(sdkCaption);

    SVxTemplateCaptionDesc desc;
    desc.text = CVxString("Old");
    CTNTemplateCaption caption(desc);
    log.install();
    caption.setText(QStringLiteral("New"));
    EXPECT_TRUE(log.contains("mycaption is null!"));
    EXPECT_EQ(caption.captionDesc().text.toStdString(), "Old");

    caption.setTimelineCaption(sdkCaption.get());
    log.install();
    caption.setText(QString());
    EXPECT_EQ(sdkCaption->getText().toStdString(), "Old");
    EXPECT_FALSE(log.contains("caption"));
    caption.setText(QStringLiteral("New"));
    EXPECT_EQ(sdkCaption->getText().toStdString(), "New");
    EXPECT_EQ(caption.captionDesc().text.toStdString(), "New");
}

// A caption an older template keeps on a track is reached through the application's track caption.
TEST_F(CTNTemplateItemsTest, ATrackCaptionTakesItsNewTextThroughTheModel)
{
    CTNTrackCaption* trackCaption
        = timeline->getVideoTrackByIndex(1)->addModularCaption(QStringLiteral("Old"), 0, kSecond);
    ASSERT_NE(trackCaption, nullptr);
    CTNTemplateCaption caption;
    caption.setTrackCaption(trackCaption);
    caption.setText(QStringLiteral("New"));
    EXPECT_EQ(trackCaption->getText(), "New");
    CVxRefPtr<CVxProjTrackCaption> sdkCaption;
    trackCaption->getVxsCaption(&sdkCaption);
    ASSERT_TRUE(sdkCaption);
    EXPECT_EQ(sdkCaption->getText().toStdString(), "New");
    EXPECT_EQ(caption.captionDesc().text.toStdString(), "New");
}

// The items of a compound caption on the timeline itself and of one an older template keeps on a
// track; an item the template lists but the caption lacks keeps its new text in the record only.
TEST_F(CTNTemplateItemsTest, ACompoundCaptionItemTakesItsNewTextOnTheCaptionLinked)
{
    ASSERT_TRUE(writeTestCompoundCaption(bridge()->installedPackagesFolder(VxAssetTypeCompoundCaption)));
    const ITNTimelineItems* items = timelineItems();
    const STNTimelineItem added = items->addCompoundCaption(*timeline, 0, kSecond, kTestCompoundCaptionId);
    ASSERT_NE(added.compoundCaption, nullptr);
    const CVxRefPtr<CVxProjTimelineCompoundCaption> sdkCaption = items->vxsCompoundCaption(*added.compoundCaption);
    CTNTrackCompoundCaption* trackCaption
        = timeline->getVideoTrackByIndex(1)->addCompoundCaption(0, kSecond, kTestCompoundCaptionId);
    ASSERT_NE(trackCaption, nullptr);

    SVxTemplateCompoundCaptionDesc desc;
    desc.captionItems.resize(3);
    CTNTemplateCompoundCaption onTimeline(desc);
    onTimeline.setTimelineCompoundCaption(sdkCaption.get());
    EXPECT_TRUE(onTimeline.setText(1, QStringLiteral("New")));
    EXPECT_EQ(sdkCaption->getItemText(1).toStdString(), "New");
    EXPECT_EQ(onTimeline.getTextByIndex(1), "New");
    EXPECT_FALSE(onTimeline.setText(2, QStringLiteral("Third")));
    EXPECT_EQ(onTimeline.getTextByIndex(2), "Third");

    CTNTemplateCompoundCaption onTrack(desc);
    onTrack.setTrackCompoundCaption(trackCaption);
    EXPECT_TRUE(onTrack.setText(0, QStringLiteral("Top")));
    EXPECT_EQ(trackCaption->getItemText(0), "Top");
}

TEST_F(CTNTemplateItemsTest, ACompoundCaptionItemOutsideTheListIsRefused)
{
    CTNTemplateCompoundCaption empty;
    log.install();
    EXPECT_TRUE(empty.getTextByIndex(0).isEmpty());
    EXPECT_TRUE(log.contains("getTextByIndex itemdesc list is empty!"));
    EXPECT_FALSE(empty.setText(0, QStringLiteral("x")));
    EXPECT_TRUE(log.contains("setText itemdesc list is empty!"));

    SVxTemplateCompoundCaptionDesc desc;
    desc.captionItems.resize(2);
    desc.captionItems[1].text = CVxString("Two");
    CTNTemplateCompoundCaption caption(desc);
    EXPECT_EQ(caption.getTextByIndex(1), "Two");
    EXPECT_TRUE(caption.getTextByIndex(2).isEmpty());
    EXPECT_TRUE(log.contains("getTextByIndex index out of range!"));
    EXPECT_FALSE(caption.setText(2, QStringLiteral("x")));
    EXPECT_TRUE(log.contains("setText index out of range!"));
    EXPECT_FALSE(caption.setText(1, QString()));
    // Not linked: the record keeps its text.
    EXPECT_FALSE(caption.setText(1, QStringLiteral("New")));
    EXPECT_TRUE(log.contains("mycompcaption is null!"));
    EXPECT_EQ(caption.getTextByIndex(1), "Two");
}

} // namespace
