// A caption's or sticker's fill in its element, on the timeline and on a track: the document keeps
// it, and with it the size and place the item has in the frame; an element without it, as every
// older draft's, or with a text that names no fill, reads as "Pan And Scan".
#include "CTNTimelineCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "STNCopyData.h"
#include "TNItemWrappers.h"
#include "TimelineItemsTest.h"

#include <QLineF>

#include <string>
#include <vector>

namespace {

constexpr std::int64_t kFilledLength = 1000000;
const char* const kItemFills[] = { "Pan And Scan", "Letter Box", "Stretch" };
const QLatin1String kFilledText("Filled");

// One caption or sticker as the monitor frames it.
struct SFramedItem {
    std::string fill;
    QVector<CVxPointF> corners;
};

template <typename Look> SFramedItem framed(const CVxAppFxInstance* effect, const Look& look)
{
    SFramedItem item { effect->getMenuParam("Fill Mode").toStdString(), {} };
    look.getBoundingVertices(&item.corners);
    return item;
}

// The timeline's captions and stickers, then each track's.
std::vector<SFramedItem> framedItemsOf(const CTNTimeline& timeline)
{
    std::vector<SFramedItem> items;
    for (const CTNTimelineCaption* caption = timeline.getFirstCaption(); caption;
         caption = timeline.getNextCaption(caption))
        items.push_back(framed(sdkOf(*caption)->captionEffect().get(), *caption));
    for (const CTNTimelineSticker* sticker = timeline.getFirstAnimatedSticker(); sticker;
         sticker = timeline.getNextAnimatedSticker(sticker))
        items.push_back(framed(sdkOf(*sticker)->stickerEffect(), *sticker));
    for (int index = 0; index < timeline.getVideoTrackCount(); ++index) {
        const CTNVideoTrack* track = timeline.getVideoTrackByIndex(index);
        for (const CTNTrackCaption* caption : track->getCaptions())
            items.push_back(framed(sdkOf(*caption)->captionEffect().get(), *caption));
        for (const CTNTrackSticker* sticker = track->getFirstSticker(); sticker;
             sticker = track->getNextSticker(sticker))
            items.push_back(framed(sdkOf(*sticker)->stickerEffect(), *sticker));
    }
    return items;
}

// The same fills, and every corner within a hundredth of a pixel: the document's six digits.
::testing::AssertionResult framedAlike(const std::vector<SFramedItem>& shown, const std::vector<SFramedItem>& expected)
{
    if (shown.size() != expected.size())
        return ::testing::AssertionFailure() << shown.size() << " items, not " << expected.size();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].fill != expected[i].fill)
            return ::testing::AssertionFailure() << "item " << i << " fills by " << shown[i].fill;
        if (shown[i].corners.size() != 4 || expected[i].corners.size() != 4)
            return ::testing::AssertionFailure() << "item " << i << " has no corners";
        for (int c = 0; c < 4; ++c) {
            const CVxPointF a = shown[i].corners[c];
            const CVxPointF b = expected[i].corners[c];
            if (QLineF(a.x, a.y, b.x, b.y).length() > 0.01)
                return ::testing::AssertionFailure() << "item " << i << " corner " << c << " at " << a.x << "," << a.y
                                                     << ", not at " << b.x << "," << b.y;
        }
    }
    return ::testing::AssertionSuccess();
}

void setFill(CVxProjCaption& caption, const char* fill)
{
    caption.captionEffect()->setMenuParam("Fill Mode", CVxString::fromLatin1(fill));
    caption.recomputeScaleFactor();
}

void setFill(CVxProjAnimatedSticker& sticker, const char* fill)
{
    sticker.stickerEffect()->setMenuParam("Fill Mode", CVxString::fromLatin1(fill));
    sticker.updateFillScaleFactor(sticker.videoResolution());
}

// In a 9:16 frame, where each fill gives the items' scenes a scale of their own.
class ItemFillElementsTest : public TimelineItemsTest {
protected:
    void SetUp() override
    {
        TimelineItemsTest::SetUp();
        ASSERT_TRUE(main->changeVideoSize(720, 1280, 1));
        track = main->appendVideoTrack();
        ASSERT_NE(track, nullptr);
    }
    void TearDown() override
    {
        if (read)
            bridge()->destroyVxsTimeline(read.data());
        read.reset();
        TimelineItemsTest::TearDown();
    }

    // A caption and a sticker on the timeline and on the track, in the fill, one after another.
    void addItemsIn(const char* fill)
    {
        const std::int64_t at = std::int64_t(added++) * kFilledLength;
        const CVxPointF place { 40.0f, -120.0f };
        CTNTimelineCaption* caption = main->addCaption(kFilledText, at, kFilledLength, false, QString());
        ASSERT_NE(caption, nullptr);
        setFill(*sdkOf(*caption), fill);
        caption->setFontSize(60.0f);
        caption->setCaptionTranslation(place);
        CTNTimelineSticker* sticker
            = main->addAnimatedSticker(at, kFilledLength, QLatin1String(kTestStickerId), false, false, QString());
        ASSERT_NE(sticker, nullptr);
        setFill(*sdkOf(*sticker), fill);
        sticker->setScale(0.4f);
        sticker->setTranslation(place);
        CTNTrackCaption* trackCaption = track->addCaption(kFilledText, at, kFilledLength, false, QString());
        ASSERT_NE(trackCaption, nullptr);
        setFill(*sdkOf(*trackCaption), fill);
        trackCaption->setCaptionTranslation(place);
        CTNTrackSticker* trackSticker
            = track->addAnimatedSticker(at, kFilledLength, QLatin1String(kTestStickerId), false, QString(), false);
        ASSERT_NE(trackSticker, nullptr);
        setFill(*sdkOf(*trackSticker), fill);
        trackSticker->setScale(0.6f);
        trackSticker->setTranslation(place);
    }

    QByteArray documentOf(CTNTimeline* timeline) const
    {
        return bridge()->getTimelineXmlData(timeline, kFilledLength, {}, {});
    }

    // The document read as a switch to its ratio reads it.
    void readBack(const QByteArray& document)
    {
        read = bridge()->createAspectRatioTimelineByData(QStringLiteral("9v16"), document);
        ASSERT_TRUE(read);
    }

    CTNVideoTrack* track = nullptr;
    int added = 0;
    QSharedPointer<CTNTimeline> read;
};

TEST_F(ItemFillElementsTest, EveryFillOfEveryItemComesBackWithItsSizeInTheFrame)
{
    for (const char* fill : kItemFills)
        addItemsIn(fill);
    const QByteArray document = documentOf(main.data());
    EXPECT_EQ(document.count("fillMode="), 8) << "all but the panned and scanned";
    EXPECT_EQ(document.count("fillMode=\"Letter Box\""), 4);
    EXPECT_EQ(document.count("fillMode=\"Stretch\""), 4);

    readBack(document);
    EXPECT_TRUE(framedAlike(framedItemsOf(*read), framedItemsOf(*main)));
    // As written, but for the rate, which a ratio's timeline keeps its own of.
    const auto tracksOf = [](const QByteArray& text) { return text.mid(text.indexOf("<videoTracks>")).toStdString(); };
    EXPECT_EQ(tracksOf(documentOf(read.data())), tracksOf(document));
}

// A document of an older draft, or one whose fill is no item of the menu, gives each item the
// scale of "Pan And Scan", at which its numbers were written.
TEST_F(ItemFillElementsTest, AnItemWithoutAKnownFillReadsAsPanAndScan)
{
    addItemsIn("Pan And Scan");
    const QByteArray older = documentOf(main.data());
    ASSERT_FALSE(older.contains("fillMode="));
    const std::vector<SFramedItem> panned = framedItemsOf(*main);
    const struct {
        const char* name;
        QByteArray document;
    } cases[] = {
        { "an older draft", older },
        { "a fill in other letters", QByteArray(older).replace("<caption ", "<caption fillMode=\"letter box\" ") },
        { "an empty fill", QByteArray(older).replace("<sticker ", "<sticker fillMode=\"\" ") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        readBack(c.document);
        EXPECT_TRUE(framedAlike(framedItemsOf(*read), panned));
        bridge()->destroyVxsTimeline(read.data());
        read.reset();
    }
}

// A caption or sticker pasted over another, or given back by an undo, which both apply a copy's
// element over an item, takes the fill of the one copied, "Pan And Scan" included.
TEST_F(ItemFillElementsTest, APastedItemTakesTheFillOfTheCopiedOne)
{
    addItemsIn("Letter Box");
    addItemsIn("Pan And Scan");
    CTNTimelineCaption* boxed = main->getFirstCaption();
    CTNTimelineCaption* panned = main->getNextCaption(boxed);
    CTNTimelineSticker* boxedSticker = main->getFirstAnimatedSticker();
    CTNTimelineSticker* pannedSticker = main->getNextAnimatedSticker(boxedSticker);
    const auto copyOf = [this](std::int32_t kind, std::int64_t inPoint) {
        STNCopyData record;
        record.kind = kind;
        record.position = inPoint / 1000;
        record.trackRow = 0;
        EXPECT_TRUE(bridge()->writeCopyData(&record, nullptr, 0));
        return record;
    };
    const STNCopyData boxedCopy = copyOf(STNCopyData::kCaption, 0);
    const STNCopyData pannedCopy = copyOf(STNCopyData::kCaption, kFilledLength);
    const STNCopyData boxedStickerCopy = copyOf(STNCopyData::kSticker, 0);
    const STNCopyData pannedStickerCopy = copyOf(STNCopyData::kSticker, kFilledLength);
    const auto framedNow = [&] {
        return std::vector<SFramedItem> { framed(sdkOf(*boxed)->captionEffect().get(), *boxed),
            framed(sdkOf(*panned)->captionEffect().get(), *panned),
            framed(sdkOf(*boxedSticker)->stickerEffect(), *boxedSticker),
            framed(sdkOf(*pannedSticker)->stickerEffect(), *pannedSticker) };
    };
    const std::vector<SFramedItem> before = framedNow();

    // Each takes the other's look.
    bridge()->applyCaptionCopyData(&pannedCopy, boxed);
    bridge()->applyCaptionCopyData(&boxedCopy, panned);
    bridge()->applyStickerCopyData(&pannedStickerCopy, boxedSticker);
    bridge()->applyStickerCopyData(&boxedStickerCopy, pannedSticker);
    EXPECT_TRUE(framedAlike(framedNow(), { before[1], before[0], before[3], before[2] }));
}

} // namespace
