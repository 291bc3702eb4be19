// The "copydata" snapshots of clips and timeline effects: what the document holds, what applying
// it gives the item it is applied to and leaves alone, and the clipboard that a failed copy keeps.
#include "BridgeTesting.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace {

// The root's name and its children's, parted by spaces: "copydata video".
QString outline(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QStringList names;
    if (!reader.readNextStartElement())
        return QStringLiteral("(none)");
    names.append(reader.name().toString());
    while (reader.readNextStartElement()) {
        names.append(reader.name().toString());
        reader.skipCurrentElement();
    }
    return names.join(QLatin1Char(' '));
}

// The attributes of the n-th child of the root.
QXmlStreamAttributes childAttributes(const QByteArray& xml, int child)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    for (int index = 0; reader.readNextStartElement(); ++index) {
        if (index == child)
            return reader.attributes();
        reader.skipCurrentElement();
    }
    return QXmlStreamAttributes();
}

class CTNEngineManagerCopyDataTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        main = mainTimelineWithClip();
        ASSERT_TRUE(main);
        video = main->getVideoTrackByIndex(1);
        other = main->appendVideoTrack();
        sound = main->appendAudioTrack();
        ASSERT_NE(other, nullptr);
        ASSERT_NE(sound, nullptr);
        source = qobject_cast<CTNVideoClip*>(video->getClipByIndex(0));
        target = qobject_cast<CTNVideoClip*>(other->appendClip(clipPath(), 40000, 280000));
        tone = sound->appendClip(clipPath());
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(tone, nullptr);
        source->setVolumeGain(0.25f);
        source->setAudioFadeInDuration(120000);
        source->changeSpeed(2.0f, true);
        source->setBlendingMode(3);
        source->setExtraRotation(1);
    }
    static STNCopyData clipRecord(std::int32_t kind)
    {
        STNCopyData record;
        record.kind = kind;
        return record;
    }
    // Timeline effects of the names, from the time on, on the row.
    std::vector<CTNTimelineFilter*> addEffects(const std::vector<const char*>& names, int row, int uiType = 1)
    {
        std::vector<CTNTimelineFilter*> added;
        for (const char* name : names) {
            CTNTimelineFilter* fx = main->addBuiltinTimelineVideoFx(200000, 400000, QLatin1String(name));
            EXPECT_NE(fx, nullptr) << name;
            if (!fx)
                break;
            fx->setUiIndex(row);
            fx->setUiType(uiType);
            added.push_back(fx);
        }
        return added;
    }
    static STNCopyData effectRecord(std::int32_t kind, std::int32_t row, std::int64_t milliseconds)
    {
        STNCopyData record;
        record.kind = kind;
        record.trackRow = row;
        record.position = milliseconds;
        return record;
    }

    QSharedPointer<CTNTimeline> main;
    CTNVideoTrack* video = nullptr;
    CTNVideoTrack* other = nullptr;
    CTNAudioTrack* sound = nullptr;
    CTNVideoClip* source = nullptr;
    CTNVideoClip* target = nullptr;
    CTNClip* tone = nullptr;
};

TEST_F(CTNEngineManagerCopyDataTest, AClipsDocumentHoldsOneElementOfTheKindAskedFor)
{
    STNCopyData record = clipRecord(STNCopyData::kVideoClip);
    ASSERT_TRUE(bridge()->writeCopyData(&record, video, 0));
    EXPECT_TRUE(record.xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << record.xml.constData();
    EXPECT_EQ(outline(record.xml), QStringLiteral("copydata video"));

    record.kind = STNCopyData::kAudioClip;
    ASSERT_TRUE(bridge()->writeCopyData(&record, video, 0));
    EXPECT_EQ(outline(record.xml), QStringLiteral("copydata audio"));

    // The editor's row kind chooses on the clipboard.
    ASSERT_TRUE(bridge()->copyToClipboard(clipRecord(STNCopyData::kAudioClip), video, 0, true));
    EXPECT_EQ(outline(bridge()->copyDataList().value(0).xml), QStringLiteral("copydata video"));
    ASSERT_TRUE(bridge()->copyToClipboard(clipRecord(STNCopyData::kVideoClip), sound, 0, false));
    EXPECT_EQ(outline(bridge()->copyDataList().value(0).xml), QStringLiteral("copydata audio"));
}

TEST_F(CTNEngineManagerCopyDataTest, AFailedCopyKeepsTheRecordAndTheClipboardAsTheyWere)
{
    EXPECT_FALSE(bridge()->hasCopyData());
    STNCopyData copied = clipRecord(STNCopyData::kVideoClip);
    copied.displayText = QStringLiteral("copied");
    ASSERT_TRUE(bridge()->copyToClipboard(copied, video, 0, true));
    ASSERT_TRUE(bridge()->hasCopyData());

    STNCopyData record = clipRecord(STNCopyData::kVideoClip);
    record.xml = "kept";
    const struct {
        CTNTrack* track;
        unsigned clipIndex;
        std::int32_t kind;
    } failures[] = {
        { video, 1, STNCopyData::kVideoClip },
        { nullptr, 0, STNCopyData::kVideoClip },
        // An audio clip has no "video" element.
        { sound, 0, STNCopyData::kVideoClip },
    };
    for (const auto& failure : failures) {
        record.kind = failure.kind;
        EXPECT_FALSE(bridge()->writeCopyData(&record, failure.track, failure.clipIndex)) << failure.clipIndex;
        EXPECT_EQ(record.xml, QByteArray("kept"));
        EXPECT_FALSE(bridge()->copyToClipboard(record, failure.track, failure.clipIndex, failure.kind == 0));
        ASSERT_EQ(bridge()->copyDataList().size(), 1);
        EXPECT_EQ(bridge()->copyDataList().first().displayText, QStringLiteral("copied"));
    }
    EXPECT_FALSE(bridge()->writeCopyData(nullptr, video, 0));
}

TEST_F(CTNEngineManagerCopyDataTest, AClipsSnapshotGivesItsSettingsButNotItsMediaOrPlace)
{
    STNCopyData record = clipRecord(STNCopyData::kVideoClip);
    ASSERT_TRUE(bridge()->writeCopyData(&record, video, 0));
    const std::int64_t inPoint = target->getInPoint();
    bridge()->applyClipCopyData(&record, target);
    EXPECT_EQ(target->getVolumeGain(), 0.25f);
    EXPECT_EQ(target->getAudioFadeInDuration(), 120000);
    EXPECT_EQ(target->getSpeed(), 2.0f);
    EXPECT_TRUE(target->isKeepAudioPitch());
    EXPECT_EQ(target->getBlendingMode(), 3);
    EXPECT_EQ(target->getTrimIn(), 40000);
    EXPECT_EQ(target->getTrimOut(), 280000);
    EXPECT_EQ(target->getInPoint(), inPoint);
    EXPECT_EQ(target->getFilePath(), clipPath());

    // Of a video clip's snapshot, an audio clip takes what every clip has.
    bridge()->applyClipCopyData(&record, tone);
    EXPECT_EQ(tone->getVolumeGain(), 0.25f);
    EXPECT_EQ(tone->getAudioFadeInDuration(), 120000);

    // Nothing to apply changes nothing.
    STNCopyData empty = clipRecord(STNCopyData::kVideoClip);
    empty.xml = "<copydata><caption/></copydata>";
    target->setVolumeGain(0.5f);
    bridge()->applyClipCopyData(&empty, target);
    empty.xml = "<copyd";
    bridge()->applyClipCopyData(&empty, target);
    bridge()->applyClipCopyData(nullptr, target);
    bridge()->applyClipCopyData(&record, nullptr);
    EXPECT_EQ(target->getVolumeGain(), 0.5f);
}

TEST_F(CTNEngineManagerCopyDataTest, TheEffectsOfTheRowAtThePositionAreWrittenUnderTheirOwnRoot)
{
    const std::vector<CTNTimelineFilter*> row = addEffects({ "Box Blur", "Set Alpha" }, 0);
    addEffects({ "Box Blur" }, 1);
    row[0]->setFilterIntensity(0.5f);
    row[0]->setRegional(true);
    row[0]->setRegionCoordinateSystemType(1);
    row[0]->setAttachment(QStringLiteral("TagFilter"), QStringLiteral("warm"));

    STNCopyData record = effectRecord(STNCopyData::kTimelineFilter, 0, 200);
    ASSERT_TRUE(bridge()->writeCopyData(&record, nullptr, 0));
    EXPECT_EQ(outline(record.xml), QStringLiteral("timelineVideoFxs timelineVideoFx timelineVideoFx"));
    const QXmlStreamAttributes blur = childAttributes(record.xml, 0);
    const QStringList expected { "uiType", "duration", "type", "defName", "intensity", "isRegional",
        "isIgnoreBackground", "isInverseRegion", "regionalFeatherWidth", "regionCoordinateSystemType" };
    QStringList names;
    for (const QXmlStreamAttribute& attribute : blur)
        names.append(attribute.name().toString());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(blur.value(QLatin1String("uiType")), QLatin1String("1"));
    EXPECT_EQ(blur.value(QLatin1String("duration")), QLatin1String("400000"));
    EXPECT_EQ(blur.value(QLatin1String("type")), QLatin1String("builtin"));
    EXPECT_EQ(blur.value(QLatin1String("defName")), QLatin1String("Box Blur"));
    EXPECT_EQ(blur.value(QLatin1String("intensity")), QLatin1String("0.5"));
    EXPECT_EQ(blur.value(QLatin1String("isRegional")), QLatin1String("true"));
    EXPECT_EQ(blur.value(QLatin1String("isInverseRegion")), QLatin1String("false"));
    EXPECT_EQ(blur.value(QLatin1String("regionCoordinateSystemType")), QLatin1String("timeline"));
    EXPECT_TRUE(record.xml.contains("<obj TagFilter=\"warm\"/>")) << record.xml.constData();

    // Outside the effects' time, or on a row without effects, the root is empty; row and time 0
    // are places like any other.
    for (const auto& [row, milliseconds] : { std::pair<int, int> { 0, 700 }, { 2, 200 }, { 0, 0 } }) {
        STNCopyData elsewhere = effectRecord(STNCopyData::kTimelineVideoFx, row, milliseconds);
        ASSERT_TRUE(bridge()->writeCopyData(&elsewhere, nullptr, 0));
        EXPECT_EQ(outline(elsewhere.xml), QStringLiteral("timelineVideoFxs")) << row << " " << milliseconds;
    }
    for (const auto& [row, milliseconds] : { std::pair<int, int> { -1, 200 }, { 0, -1 } }) {
        STNCopyData nowhere = effectRecord(STNCopyData::kAdjustmentGroup, row, milliseconds);
        EXPECT_FALSE(bridge()->writeCopyData(&nowhere, nullptr, 0));
        EXPECT_TRUE(nowhere.xml.isEmpty());
    }
}

TEST_F(CTNEngineManagerCopyDataTest, AnAdjustmentGroupsSnapshotGivesEachFilterItsOwnSettingsBack)
{
    const std::vector<CTNTimelineFilter*> group = addEffects({ "Box Blur", "Set Alpha" }, 3);
    group[0]->setFilterIntensity(0.25f);
    group[1]->setFilterIntensity(0.75f);
    group[1]->setInverseRegion(true);
    group[0]->setFloatVal("Radius", 12.5);
    group[0]->setFloatValAtTime("Radius", 30.0, 100000);
    STNCopyData before = effectRecord(STNCopyData::kAdjustmentGroup, 3, 250);
    ASSERT_TRUE(bridge()->writeCopyData(&before, nullptr, 0));

    group[0]->removeAllKeyframes("Radius");
    group[0]->setFloatVal("Radius", 1.0);
    for (CTNTimelineFilter* fx : group) {
        fx->setFilterIntensity(1.0f);
        fx->setInverseRegion(false);
        fx->setUiType(0);
    }
    CTNTimelineFilter* stranger = addEffects({ "Mask Generator" }, 3).front();
    stranger->setFilterIntensity(0.125f);
    bridge()->applyTimelineFxCopyData(&before, { stranger, group[1], group[0] });
    EXPECT_EQ(group[0]->getFilterIntensity(), 0.25f);
    EXPECT_EQ(group[1]->getFilterIntensity(), 0.75f);
    EXPECT_EQ(group[1]->getInstance()->isInverseRegion(), true);
    EXPECT_EQ(group[0]->getUiType(), 1);
    EXPECT_TRUE(group[0]->hasKeyframes("Radius")) << before.xml.constData();
    EXPECT_EQ(group[0]->getFloatValAtTime("Radius", 100000), 30.0);
    EXPECT_EQ(stranger->getFilterIntensity(), 0.125f) << "not in the document";
    EXPECT_EQ(group[0]->getUiIndex(), 3);
    EXPECT_EQ(group[0]->getInPoint(), 200000);

    // Elements of one name all go to the first effect of that name.
    const std::vector<CTNTimelineFilter*> twins = addEffects({ "Box Blur" }, 3);
    group[0]->setFilterIntensity(0.5f);
    twins[0]->setFilterIntensity(0.0f);
    bridge()->applyTimelineFxCopyData(&before, { twins[0], group[0] });
    EXPECT_EQ(twins[0]->getFilterIntensity(), 0.25f);
    EXPECT_EQ(group[0]->getFilterIntensity(), 0.5f);
}

} // namespace
