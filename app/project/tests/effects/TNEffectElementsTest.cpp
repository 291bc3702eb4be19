// The effect elements: timeline effects through the project document, and a clip's effect lists,
// each written, read into new effects and written again alike.
#include "TNEffectElements.h"
#include "BridgeTesting.h"
#include "CTNAudioClipFilter.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxProjTimelineFilter.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNProjectDocument.h"
#include "TNXmlText_p.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// The fixture turns timelines and clips into XML text and back, so that a test can compare what a
// first write gives with what a second write gives after reading. Its writing helpers return text,
// and its reading helpers move a reader to the wanted elements and hand them to the functions
// under test. Timelines that the fixture creates itself are kept in a list until TearDown destroys
// them through the bridge, ahead of the base class's own TearDown.
class TNEffectElementsTest : public BridgeTest {
protected:
    QByteArray documentOf(CTNTimeline* timeline)
    {
        CVxByteArray xml;
        CVxXmlStreamWriter writer(&xml);
        // The first test compares this text byte for byte with getTimelineXmlData, so the
        // formatting set here must match the bridge's.
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        // The 0 and the two empty arguments are the ones the first test passes to
        // getTimelineXmlData; a change on one side only could make the two texts differ.
        writeProject(*bridge(), writer, timeline, 0, {}, {});
        writer.writeEndDocument();
        return xml.toQByteArray();
    }
    // The element as write puts it down inside a "clip" element.
    static QString written(const std::function<void(CVxXmlStreamWriter&)>& write)
    {
        CVxString text;
        // No document start and no formatting: the text begins at the "clip" tag and neighbouring
        // tags touch, which lets a test search for "<volumeFx><fxParams>" as one string.
        CVxXmlStreamWriter writer(&text);
        writer.writeStartElement(CVxLatin1String("clip"));
        write(writer);
        writer.writeEndElement();
        return text.toQString();
    }
    // Hands each child of the "clip" element to read.
    static void readChildren(const QString& text, const std::function<void(CVxXmlStreamReader&)>& read)
    {
        CVxXmlStreamReader reader(CVxString::fromQString(text));
        // A fatal assertion returns from this helper only, so the calling test goes on after it.
        ASSERT_TRUE(reader.readNextStartElement());
        // The loop counts on read consuming its element to the end tag. Callers therefore skip the
        // elements they do not want; otherwise the next step would go into that element's children
        // instead of on to its sibling.
        while (reader.readNextStartElement())
            read(reader);
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
    // The result can be null when the bridge makes no timeline, so callers assert on it before
    // use.
    QSharedPointer<CTNTimeline> otherTimelineWithClip()
    {
        SVxProjVideoSettings video;
        video.width = 1280;
        video.height = 720;
        QSharedPointer<CTNTimeline> timeline = bridge()->createTimeline(video, SVxRational { 25, 1 }, {}, 4);
        // Listed before the track and clip are added, so that TearDown destroys the timeline even
        // when one of those steps fails.
        made.append(timeline);
        CTNTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function with a return type.
        if (track)
            EXPECT_NE(track->appendClip(clipPath()), nullptr);
        return timeline;
    }
    // The "timelineVideoFxs" of the document.
    static void readTimelineEffects(const QByteArray& document, CTNTimeline& timeline)
    {
        CVxXmlStreamReader reader(CVxByteArray::fromQByteArray(document));
        // The element lies somewhere inside the project, so every token is looked at until it
        // turns up. The loop also ends on broken XML, which is why the error is checked
        // afterwards.
        while (!reader.atEnd()) {
            if (reader.readNext() == CVxXmlStreamReader::StartElement && isElement(reader, "timelineVideoFxs"))
                readTimelineVideoFxs(reader, timeline);
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
    void TearDown() override
    {
        // The list still holds its shared pointers during these calls, so each object outlives its
        // own destruction in the bridge; clear lets go of them afterwards. GoogleTest runs this
        // after a failed assertion too.
        for (const QSharedPointer<CTNTimeline>& timeline : made)
            bridge()->destroyVxsTimeline(timeline.data());
        made.clear();
        BridgeTest::TearDown();
    }
    // Gives null when the timeline, the track at index 1 or a video clip at its index 0 is
    // missing, so one check by the caller covers all three.
    CTNVideoClip* firstClip(const QSharedPointer<CTNTimeline>& timeline)
    {
        CTNVideoTrack* track = timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
        return track ? qobject_cast<CTNVideoClip*>(track->getClipByIndex(0)) : nullptr;
    }

    // Holds what otherTimelineWithClip made; the timeline from mainTimelineWithClip is not entered
    // here.
    QList<QSharedPointer<CTNTimeline>> made;
};

TEST_F(TNEffectElementsTest, TimelineEffectsComeBackFromTheDocumentAndWriteTheSame)
{
    QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    ASSERT_TRUE(timeline);
    CTNTimelineFilter* blur = timeline->addBuiltinTimelineVideoFx(0, 300000, QStringLiteral("Box Blur"));
    CTNTimelineFilter* alpha = timeline->addBuiltinTimelineVideoFx(100000, 200000, QStringLiteral("Set Alpha"));
    ASSERT_TRUE(blur && alpha);
    blur->setUiIndex(2);
    blur->setUiType(11);
    // The name mixes characters that XML must escape with one outside ASCII, so both escaping and
    // encoding have to survive the round trip.
    blur->setDisplayName(QStringLiteral("Soft & \"dreamy\" \u67d4"));
    blur->setZValue(3);
    blur->setFilterIntensity(0.5f);
    blur->setRegional(true);
    blur->setRegionCoordinateSystemType(1);
    blur->setFloatValAtTime("Radius", 4.0, 0);
    blur->setFloatValAtTime("Radius", 16.0, 200000);
    blur->setAttachment(QStringLiteral("TagFilter"), QStringLiteral("warm"));
    alpha->setFilterIntensity(0.25f);

    const QByteArray first = documentOf(timeline.data());
    // Shows that the first document holds effects at all, so that the comparison at the end has
    // something to compare.
    ASSERT_TRUE(first.contains("<timelineVideoFxs>")) << first.constData();
    ASSERT_TRUE(first.contains("type=\"builtin\" defName=\"Box Blur\"")) << first.constData();
    // The bridge's bytes are those of a writer on bytes, declaration and all.
    EXPECT_EQ(bridge()->getTimelineXmlData(timeline.data(), 0, {}, {}).toStdString(), first.toStdString());

    // The effects are read into a timeline with content of its own: the SDK refuses an effect beyond
    // a timeline's end.
    const QSharedPointer<CTNTimeline> read = otherTimelineWithClip();
    ASSERT_TRUE(read);
    readTimelineEffects(first, *read);
    QList<CTNTimelineFilter*> fxs;
    read->getAllTimelineVideoFx(fxs);
    ASSERT_EQ(fxs.size(), 2);
    EXPECT_EQ(fxs[0]->getDisplayName(), QStringLiteral("Soft & \"dreamy\" \u67d4"));
    EXPECT_EQ(fxs[0]->getZValue(), 3);
    EXPECT_EQ(fxs[0]->getAttachment(QStringLiteral("TagFilter")), QStringLiteral("warm"));
    EXPECT_TRUE(fxs[0]->hasKeyframes("Radius"));
    const QByteArray again = documentOf(read.data());
    // Cuts out the effects from the opening tag up to the closing one. The rest of the document is
    // left aside because readTimelineEffects restores nothing else.
    const auto effects = [](const QByteArray& document) {
        const int start = document.indexOf("<timelineVideoFxs>");
        return document.mid(start, document.indexOf("</timelineVideoFxs>") - start).toStdString();
    };
    EXPECT_EQ(effects(again), effects(first));
}

TEST_F(TNEffectElementsTest, EffectsThatCannotBeMadeAgainArePassedOver)
{
    const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    ASSERT_TRUE(timeline);
    // Only the last of the four children yields an effect. The test installs no package "A1B2", no
    // builtin is called "No Such Effect", and "other" is no effect element. The last has the type
    // "plugin", a fractional z value and an empty coordinate system type, and is made all the
    // same.
    const QByteArray document = R"(<TNProject><timeline resWidth="1280" resHeight="720">
        <timelineVideoFxs><timelineVideoFx inPoint="0" duration="100" type="package" defName="A1B2">
        <fxParams><fxParam type="float" key="Radius" value="3"/></fxParams></timelineVideoFx>
        <timelineVideoFx inPoint="0" duration="100" type="builtin" defName="No Such Effect"/>
        <other/><timelineVideoFx inPoint="50" duration="100" type="plugin" defName="Box Blur" zValue="1.5"
        regionCoordinateSystemType=""><fxParams><fxParam type="float" key="Radius" value="3"/></fxParams>
        </timelineVideoFx></timelineVideoFxs></timeline></TNProject>)";
    const QSharedPointer<CTNTimeline> read = otherTimelineWithClip();
    ASSERT_TRUE(read);
    readTimelineEffects(document, *read);
    QList<CTNTimelineFilter*> fxs;
    read->getAllTimelineVideoFx(fxs);
    ASSERT_EQ(fxs.size(), 1);
    // The skipped effects start at 0, so an in point of 50 proves that the survivor is the last
    // element.
    EXPECT_EQ(fxs[0]->getInPoint(), 50);
    EXPECT_EQ(fxs[0]->getZValue(), 0) << "a z value that is no whole number";
    EXPECT_DOUBLE_EQ(fxs[0]->getFloatVal("Radius"), 3.0);
}

TEST_F(TNEffectElementsTest, AClipsEffectListsComeBackOnAnotherClipAndWriteTheSame)
{
    const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    CTNVideoClip* source = firstClip(timeline);
    ASSERT_NE(source, nullptr);
    // One effect for each list: appendBuiltinFx fills "videoFxs", appendRawBuiltinFx "rawVideoFxs"
    // and appendAudioFx "audioFxs".
    CTNVideoClipFilter* blur = source->appendBuiltinFx(QStringLiteral("Box Blur"));
    CTNVideoClipFilter* mask = source->appendRawBuiltinFx(QStringLiteral("Mask Generator"));
    CTNAudioClipFilter* echo = source->appendAudioFx(QStringLiteral("Audio Echo"));
    ASSERT_TRUE(blur && mask && echo);
    blur->setFloatVal("Radius", 9.0);
    blur->setFloatValAtTime("Radius", 2.0, 100000);
    blur->setAttachment(QStringLiteral("default"), QStringLiteral("true"));
    // A packaged effect comes back by its package id.
    const QTemporaryDir packages;
    const QString packageId = QStringLiteral("3A2B3C4D-0000-4E5F-8A9B-0123456789AB");
    // The package is written into the temporary directory, which lasts until the end of the test.
    // It has to be installed before appendPackagedFx can find it by its id.
    ASSERT_EQ(bridge()->installAsset(writeMaterialPackage(packages.path(), packageId, 0), 0), packageId);
    CTNVideoClipFilter* packaged = source->appendPackagedFx(packageId);
    ASSERT_NE(packaged, nullptr);
    packaged->setAttachment(QStringLiteral("TagFilter"), QStringLiteral("warm"));
    CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo);
    SVxMaskRegion shape;
    shape.regionType = VxMaskRegionEllipse;
    shape.ellipse = { 0.5f, 0.5f, 0.25f, 0.125f, 0.0f };
    region->regions().push_back(shape);
    mask->setArbDataVal("Region Info", region.get());
    // The mask info is a record apart from the region set above: it is written as "maskData", the
    // region among the effect's parameters.
    CTNVideoClipFilter::MaskInfo info;
    info.type = 3;
    info.width = 0.5f;
    mask->setMaskInfo(info);
    source->getAudioVolumeFx()->setFloatVal("Left Gain", 0.5);
    // Source and target go through the same three writers in the same order, so their texts can be
    // compared whole.
    const auto writeAll = [](CTNVideoClip& clip) {
        return written([&clip](CVxXmlStreamWriter& writer) {
            writeVideoFxs(writer, clip);
            writeAudioFxs(writer, clip);
            writeVolumeFx(writer, clip);
        });
    };
    const QString text = writeAll(*source);
    // These three checks make sure that the raw list, the mask record and the volume effect are in
    // the text, so that the equality further down covers them.
    ASSERT_TRUE(text.contains(QLatin1String("<rawVideoFxs><videoFx rawImgWidth=\"320\" rawImgHeight=\"180\" "
                                            "type=\"builtin\" defName=\"Mask Generator\"")))
        << text.toStdString();
    ASSERT_TRUE(text.contains(QLatin1String("<maskData type=\"3\"")));
    ASSERT_TRUE(text.contains(QLatin1String("<volumeFx><fxParams>")));

    CTNVideoTrack* track = timeline->getVideoTrackByIndex(1);
    ASSERT_NE(track->appendClip(clipPath()), nullptr);
    // Indices start at 0, so the clip just appended behind the source is number 1.
    auto* target = qobject_cast<CTNVideoClip*>(track->getClipByIndex(1));
    ASSERT_NE(target, nullptr);
    // Both video lists share one reader function, whose third argument tells the raw list from the
    // other. The final false has new effects made on the target.
    readChildren(text, [target](CVxXmlStreamReader& reader) {
        const QStringView name = textView(reader.name());
        if (name == QLatin1String("videoFxs") || name == QLatin1String("rawVideoFxs"))
            readVideoFxs(reader, *target, name == QLatin1String("rawVideoFxs"), false);
        else if (name == QLatin1String("audioFxs"))
            readAudioFxs(reader, *target, false);
        else if (name == QLatin1String("volumeFx"))
            readVolumeFx(reader, target->getAudioVolumeFx().data());
        else
            reader.skipCurrentElement();
    });
    // The blur and the packaged effect; the mask generator is counted among the raw effects.
    ASSERT_EQ(target->getFxCount(), 2);
    EXPECT_EQ(target->getFxByIndex(1)->getPackageId(), packageId);
    EXPECT_EQ(target->getFxByIndex(1)->getAttachment(QStringLiteral("TagFilter")), QStringLiteral("warm"));
    EXPECT_EQ(target->getRawFxCount(), 1);
    EXPECT_EQ(target->getAudioFxCount(), 1);
    EXPECT_EQ(writeAll(*target).toStdString(), text.toStdString());

    // Rebinding applies the elements to the effects the clip already holds, in order, and makes none.
    blur->setFilterIntensity(0.125f);
    readChildren(text, [source](CVxXmlStreamReader& reader) {
        if (isElement(reader, "videoFxs"))
            readVideoFxs(reader, *source, false, true);
        else
            reader.skipCurrentElement();
    });
    // Had reading made new effects, there would be four.
    EXPECT_EQ(source->getFxCount(), 2);
    // The text was written before the intensity became 0.125, so applying it brings back 1.
    EXPECT_FLOAT_EQ(source->getFxByIndex(0)->getFilterIntensity(), 1.0f);
}

} // namespace
