// The bridge's snapshots of captions, compound captions and stickers: what the "copydata" document
// holds for a row at a time, and that applying it to an item made anew on another timeline gives
// that item the copied look and settings while its own text, times and attachments stay.
#include "CTNFilter.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CVxXmlStreamWriter.h"
#include "NumericLocale.h"
#include "TNTimelineItemElements.h"
#include "TimelineItemsTest.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <functional>
#include <string>

namespace {

// Timeline times are in microseconds while a record's position is in milliseconds. An item made
// with these two constants runs from 200 ms to 800 ms.
constexpr std::int64_t kInPoint = 200000;
constexpr std::int64_t kDuration = 600000;
constexpr int kRow = 2;

// The root's name and its children's, parted by spaces: "copydata caption".
QString outline(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QStringList names;
    // Text without a root element, such as an empty array, gives "(none)", which differs from the
    // bare "copydata" of a snapshot that found no items.
    if (!reader.readNextStartElement())
        return QStringLiteral("(none)");
    names.append(reader.name().toString());
    while (reader.readNextStartElement()) {
        // The row is added after an at sign, so two captions on row 2 give "copydata caption@2
        // caption@2". Skipping the rest of the element keeps nested elements, such as a caption's
        // fxParams, out of the result.
        names.append(reader.name().toString() + QLatin1Char('@') + reader.attributes().value("uiIndex").toString());
        reader.skipCurrentElement();
    }
    return names.join(QLatin1Char(' '));
}

QString elementText(const std::function<void(CVxXmlStreamWriter&)>& write)
{
    CVxString written;
    {
        // The writer has to be gone before the string is read, hence the inner scope.
        CVxXmlStreamWriter writer(&written);
        write(writer);
    }
    return written.toQString();
}

// The overloads for the three kinds give the element that the project document would hold.
// Comparing these texts covers every property the document keeps, without a getter for each.
QString elementOf(const CTNTimelineCaption* caption)
{
    return elementText([caption](CVxXmlStreamWriter& writer) { writeTimelineCaption(writer, caption); });
}

QString elementOf(const CTNTimelineCompoundCaption* caption)
{
    return elementText([caption](CVxXmlStreamWriter& writer) { writeTimelineCompoundCaption(writer, caption); });
}

QString elementOf(const CTNTimelineSticker* sticker)
{
    return elementText([sticker](CVxXmlStreamWriter& writer) { writeTimelineSticker(writer, sticker); });
}

// The default position is 200000 / 1000 + 100 = 300 ms, inside the 200 to 800 ms that the items
// cover, so a record made with the defaults finds the items on kRow.
STNCopyData recordOf(std::int32_t kind, std::int64_t positionMs = kInPoint / 1000 + 100, int row = kRow)
{
    STNCopyData record;
    record.kind = kind;
    record.position = positionMs;
    record.trackRow = row;
    return record;
}

class TimelineItemCopyDataTest : public TimelineItemsTest {
protected:
    void TearDown() override
    {
        // Runs even when a test has stopped at a failed ASSERT, so German number rules never last
        // into the next test.
        UseNumericLocale(ENumericLocale::C);
        TimelineItemsTest::TearDown();
    }
    // Each kind copied, applied to an item made anew on a fresh timeline, and written alike.
    void checkEachKindComesBackWhole();
    // The main timeline goes and a fresh one takes its place.
    void newTimeline()
    {
        // The test's own handle is dropped before the bridge releases the timeline. Item pointers
        // taken from the old timeline must not be used after this call, so whatever is needed of
        // them has to be copied first.
        main.reset();
        bridge()->releaseMainTimeline();
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
    }
    // Returns null when the caption is not made, because an ASSERT cannot be used in a function
    // that returns a value; the callers check the pointer.
    CTNTimelineCaption* styledCaption(const QString& text, int row)
    {
        CTNTimelineCaption* caption = main->addModularCaption(text, kInPoint, kDuration);
        if (!caption)
            return nullptr;
        // uiIndex is the row that a record's trackRow is matched against, so this decides whether
        // a snapshot includes the caption.
        caption->uiIndex = row;
        caption->uiType = 1;
        caption->setZValue(3);
        caption->setFontSize(64.0f);
        caption->setTextColor(SVxColor { 1.0f, 0.5f, 0.25f, 1.0f });
        caption->setBold(true);
        caption->setRotationZ(15.0f);
        caption->setCaptionTranslation(CVxPointF { 30.0f, -20.0f });
        caption->setDrawOutline(true);
        caption->setOutlineWidth(4.0f);
        caption->setOpacity(0.5f);
        return caption;
    }
};

// The order matters: snapshots and expected texts are taken while the first timeline lives, then
// the timeline is replaced, and only then are the snapshots applied. The records hold the XML
// themselves, so they outlive the items they describe.
void TimelineItemCopyDataTest::checkEachKindComesBackWhole()
{
    CTNTimelineCaption* caption = styledCaption(QStringLiteral("Copied"), kRow);
    ASSERT_NE(caption, nullptr);
    CTNTimelineCompoundCaption* compound = main->addCompoundCaption(kInPoint, kDuration, kTestCompoundCaptionId);
    ASSERT_NE(compound, nullptr);
    compound->uiIndex = kRow;
    compound->setZValue(2);
    compound->setRotationZ(-8.0f);
    compound->setOpacity(0.75f);
    ASSERT_TRUE(compound->setItemText(1, QStringLiteral("Second line")));
    ASSERT_TRUE(compound->setItemTextColor(0, SVxColor { 1.0f, 0.0f, 0.0f, 1.0f }));
    CTNTimelineSticker* sticker
        = main->addAnimatedSticker(kInPoint, kDuration, kTestStickerId, false, false, QString());
    ASSERT_NE(sticker, nullptr);
    sticker->uiIndex = kRow;
    sticker->setZValue(1);
    sticker->setScale(0.5f);
    sticker->setHorizontalFlip(true);
    sticker->setVolume(0.25f);
    sticker->setTranslation(CVxPointF { -40.0f, 15.0f });
    sticker->setClipAffinityEnabled(true);

    // The three items share row and time, so the kind alone tells them apart. Each outline below
    // must therefore list one element and no item of another kind.
    STNCopyData captionRecord = recordOf(STNCopyData::kCaption);
    STNCopyData compoundRecord = recordOf(STNCopyData::kCompoundCaption);
    STNCopyData stickerRecord = recordOf(STNCopyData::kSticker);
    ASSERT_TRUE(bridge()->writeCopyData(&captionRecord, nullptr, 0));
    ASSERT_TRUE(bridge()->writeCopyData(&compoundRecord, nullptr, 0));
    ASSERT_TRUE(bridge()->writeCopyData(&stickerRecord, nullptr, 0));
    EXPECT_EQ(outline(captionRecord.xml), QStringLiteral("copydata caption@2"));
    EXPECT_EQ(outline(compoundRecord.xml), QStringLiteral("copydata compoundCaption@2"));
    EXPECT_EQ(outline(stickerRecord.xml), QStringLiteral("copydata sticker@2"));
    // Taken before newTimeline, which ends the life of these three items.
    const QString captionBefore = elementOf(caption);
    const QString compoundBefore = elementOf(compound);
    const QString stickerBefore = elementOf(sticker);

    newTimeline();
    // Text and times are given again because applying a snapshot leaves the target's own in place;
    // with other values here the written elements could not match.
    CTNTimelineCaption* newCaption = main->addModularCaption(QStringLiteral("Copied"), kInPoint, kDuration);
    CTNTimelineCompoundCaption* newCompound = main->addCompoundCaption(kInPoint, kDuration, kTestCompoundCaptionId);
    CTNTimelineSticker* newSticker
        = main->addAnimatedSticker(kInPoint, kDuration, kTestStickerId, false, false, QString());
    ASSERT_NE(newCaption, nullptr);
    ASSERT_NE(newCompound, nullptr);
    ASSERT_NE(newSticker, nullptr);
    // Guards the comparison below: if a new caption already matched the styled one, equality after
    // applying would prove nothing.
    ASSERT_NE(elementOf(newCaption), captionBefore);
    bridge()->applyCaptionCopyData(&captionRecord, newCaption);
    bridge()->applyCompoundCaptionCopyData(&compoundRecord, newCompound);
    bridge()->applyStickerCopyData(&stickerRecord, newSticker);
    EXPECT_EQ(elementOf(newCaption), captionBefore);
    EXPECT_EQ(elementOf(newCompound), compoundBefore);
    EXPECT_EQ(elementOf(newSticker), stickerBefore);
    // Row and z value were not set on the new items, so they can only have come from the
    // snapshots.
    EXPECT_EQ(newCaption->uiIndex, kRow);
    EXPECT_EQ(newCaption->getZValue(), 3);
    EXPECT_EQ(newSticker->getZValue(), 1);
}

TEST_F(TimelineItemCopyDataTest, EachKindComesBackWholeOnAnItemMadeAnewOnAnotherTimeline)
{
    checkEachKindComesBackWhole();
}

// The snapshot's numbers are the document's whatever the locale's conventions.
TEST_F(TimelineItemCopyDataTest, EachKindComesBackWholeUnderGermanNumbers)
{
    // German numbers use a decimal comma. Colours are lists parted by commas, as in
    // "1,0.5,0.25,1", so a locale's comma in writing or reading would change the number of parts.
    UseNumericLocale(ENumericLocale::German);
    checkEachKindComesBackWhole();
}

TEST_F(TimelineItemCopyDataTest, OnlyTheRecordsRowAndTimeAreWrittenAndATargetKeepsItsTextTimesAndTag)
{
    CTNTimelineCaption* first = styledCaption(QStringLiteral("First"), kRow);
    CTNTimelineCaption* second = styledCaption(QStringLiteral("Second"), kRow);
    // Same time as the first two but row 4, so the row alone keeps it out of the snapshot.
    CTNTimelineCaption* elsewhere = styledCaption(QStringLiteral("Elsewhere"), kRow + 2);
    CTNTimelineCaption* later = main->addCaption(QStringLiteral("Later"), 2000000, 500000, false, QString());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_NE(later, nullptr);
    // Puts the late caption on the record's row, so only time keeps it out: it starts at 2000 ms
    // and the record asks for 300 ms.
    later->uiIndex = kRow;
    // Tagged because the first caption is the one whose element gets applied; the target's empty
    // tag afterwards shows that the tag was not carried over.
    first->setClipTag(1, 1, 0);
    STNCopyData record = recordOf(STNCopyData::kCaption);
    ASSERT_TRUE(bridge()->writeCopyData(&record, nullptr, 0));
    EXPECT_EQ(outline(record.xml), QStringLiteral("copydata caption@2 caption@2"));
    // The other caption kinds of the editor write the same.
    for (std::int32_t kind : { 5, 7, 8 }) {
        STNCopyData other = recordOf(kind);
        ASSERT_TRUE(bridge()->writeCopyData(&other, nullptr, 0));
        EXPECT_EQ(other.xml, record.xml) << kind;
    }

    // The first element is applied: its look, not its text, times or tag.
    ASSERT_NE(later->getOutlineWidth(), 4.0f);
    bridge()->applyCaptionCopyData(&record, later);
    EXPECT_EQ(later->getText(), QStringLiteral("Later"));
    EXPECT_EQ(later->getInPoint(), 2000000);
    EXPECT_EQ(later->getDuration(), 500000);
    EXPECT_TRUE(later->getClipTag().isEmpty());
    // Width 4, rotation 15 and bold are styledCaption's values; the target was made without any of
    // them.
    EXPECT_FLOAT_EQ(later->getOutlineWidth(), 4.0f);
    EXPECT_FLOAT_EQ(later->getRotationZ(), 15.0f);
    EXPECT_TRUE(later->isBold());
}

// The snapshot an edit panel keeps before and after a gesture, byte for byte: a caption keyframed
// with values of every form the numbers take (thirds, halves, tiny, large, negative).
TEST_F(TimelineItemCopyDataTest, AKeyframedCaptionsSnapshotIsWrittenByteForByte)
{
    CTNTimelineCaption* caption = styledCaption(QStringLiteral("Keyed <\"&>"), kRow);
    ASSERT_NE(caption, nullptr);
    CTNFilter* filter = caption->getFilter();
    const double values[] = { 0, 1.0 / 3, -2.5, 0.000123456, 1234567.5, -359.9999995, 45.125 };
    std::int64_t time = 0;
    // Seven keys, 20000 apart, from 0 to 120000.
    for (const double value : values) {
        filter->setFloatValAtTime("Caption RotZ", value, time);
        time += 20000;
    }
    // Control point times are written with two decimals and values with up to six significant
    // digits: 26666.125 becomes 26666.13 and -2.0000005 becomes -2.
    ASSERT_TRUE(filter->setKeyFrameControlPoint(
        "Caption RotZ", 40000, QPointF(26666.125, -2.0000005), QPointF(53333.335, 1e-5)));
    // Here -0.004 becomes -0.00, keeping its sign, and 99999.95 becomes 99999.9.
    ASSERT_TRUE(filter->setKeyFrameControlPoint(
        "Caption RotZ", 100000, QPointF(-0.004, 99999.95), QPointF(987654321.125, -0.00012345675)));
    STNCopyData record = recordOf(STNCopyData::kCaption);
    ASSERT_TRUE(bridge()->writeCopyData(&record, nullptr, 0));
    // Control points the test does not set lie on the straight line between two keys. The first
    // key's leading one is at 13334, two thirds of the 20000 step, with the value 0.222222, two
    // thirds of 0.333333. Attribute order and indentation are part of the comparison too.
    EXPECT_EQ(record.xml.toStdString(), std::string(R"x(<?xml version="1.0" encoding="UTF-8"?>
<copydata>
    <caption uiIndex="2" uiType="1" type="modular" text="Keyed &lt;&quot;&amp;&gt;" inPoint="200000" duration="600000" anchorX="0" anchorY="0" scaleX="1" scaleY="1" rotation="15" translationX="30" translationY="-20" zValue="3" font="" fontPath="" fontSize="64" color="1,0.5,0.25,1" bold="true" italic="false" underLine="false" verticalLayout="false" align="center" shadow="false" shadowColor="0.5,0.5,0.5,0.5" shadowOffsetX="10" shadowOffsetY="-10" shadowFeather="5" outline="true" outlineColor="0,0,0,1" outlineWidth="4" letterSpacingType="absolute" letterSpacing="0" lineSpacing="0" rendererId="" contextId="" animationId="" inAnimationId="" outAnimationId="" animationPeroid="600" inAnimationDuration="300" outAnimationDuration="300" opacity="0.5" bgColor="0,0,0,0" bgRadius="10" clipAffinity="false">
        <fxParams>
            <paramKeyframe type="float" key="Caption RotZ" list="(0,0,0.00,0,13334.00,0.222222)--(20000,0.333333,6666.00,0.111111,33334.00,-1.55556)--(40000,-2.5,26666.13,-2,53333.33,1e-05)--(60000,0.000123456,53334.00,-0.833251,73334.00,823045)--(80000,1.23457e+06,66666.00,411523,93334.00,411283)--(100000,-360,-0.00,99999.9,987654321.13,-0.000123457)--(120000,45.125,113334.00,-89.9167,120000.00,45.125)--"/>
        </fxParams>
    </caption>
</copydata>
)x"));
}

TEST_F(TimelineItemCopyDataTest, BadRecordsAndDocumentsChangeNothing)
{
    CTNTimelineCaption* caption = styledCaption(QStringLiteral("Kept"), kRow);
    CTNTimelineSticker* sticker
        = main->addAnimatedSticker(kInPoint, kDuration, kTestStickerId, false, false, QString());
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(sticker, nullptr);
    // Without position or row the record stays; with nothing at the place the root is empty.
    for (const auto& [position, row] : { std::pair<std::int64_t, int> { -1, kRow }, { 300, -1 } }) {
        STNCopyData record = recordOf(STNCopyData::kCaption, position, row);
        // Filled beforehand so that a refused call which still cleared or wrote the field would
        // show.
        record.xml = "kept";
        EXPECT_FALSE(bridge()->writeCopyData(&record, nullptr, 0));
        EXPECT_EQ(record.xml, QByteArray("kept"));
    }
    // 5000 ms lies far past the sticker's end at 800 ms. Finding nothing still counts as success
    // and gives a document with the root alone.
    STNCopyData empty = recordOf(STNCopyData::kSticker, 5000, kRow);
    ASSERT_TRUE(bridge()->writeCopyData(&empty, nullptr, 0));
    EXPECT_EQ(outline(empty.xml), QStringLiteral("copydata"));

    const QString captionBefore = elementOf(caption);
    const QString stickerBefore = elementOf(sticker);
    // In turn: no text, a document cut off inside the caption's tag, a wrong root, a root without
    // a caption, and bytes that are no XML. Font size 12 differs from the 64 that styledCaption
    // sets, so applying either of those two captions would show.
    for (const char* xml : { "", "<copydata><caption fontSize=\"12\"", "<other><caption fontSize=\"12\"/></other>",
             "<copydata><sticker/></copydata>", "\x01\x02<copydata>" }) {
        STNCopyData record = recordOf(STNCopyData::kCaption);
        record.xml = xml;
        bridge()->applyCaptionCopyData(&record, caption);
        bridge()->applyStickerCopyData(&empty, sticker);
        EXPECT_EQ(elementOf(caption), captionBefore) << xml;
    }
    EXPECT_EQ(elementOf(sticker), stickerBefore);
    // A null record and a null target each have to be accepted without effect.
    bridge()->applyCaptionCopyData(nullptr, caption);
    bridge()->applyCaptionCopyData(&empty, nullptr);
    bridge()->applyCompoundCaptionCopyData(&empty, nullptr);
    EXPECT_EQ(elementOf(caption), captionBefore);
}

} // namespace
