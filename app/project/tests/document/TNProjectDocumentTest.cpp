// The project document's root, draft settings and timeline element: what the writer puts down in
// which order and form, and what the reader takes back into the bridge and a timeline.
#include "TNProjectDocument.h"
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "CVxXmlStreamWriter.h"

namespace {

// Drives the writer and the reader of the project document and compares the outcome with the
// bridge's state and with the SDK timeline under the wrapper. documentOf() sends a timeline
// through writeProject() into bytes; withRoot() wraps hand-made XML for readProject(). Both
// directions share one bridge within a test, so a test first gives it values that differ from the
// expected ones, or a skipped read would pass unnoticed. Timelines are collected in made, and
// TearDown() hands them back to the bridge before the base fixture ends.
class TNProjectDocumentTest : public BridgeTest {
protected:
    // The ruler duration comes from the argument, not from the bridge's ruler state; the other
    // view values come from the bridge.
    QByteArray documentOf(CTNTimeline* timeline, std::int64_t rulerDuration)
    {
        CVxByteArray xml;
        CVxXmlStreamWriter writer(&xml);
        // The expected text has line breaks and four-space indents, so without auto formatting the
        // byte comparison would fail.
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writeProject(*bridge(), writer, timeline, rulerDuration, {}, {});
        writer.writeEndDocument();
        return xml.toQByteArray();
    }
    // Both strings go in unescaped and must already be valid XML pieces. Empty attributes merely
    // leave a space before the ">", which XML allows.
    static QByteArray withRoot(const char* attributes, const char* content)
    {
        return QByteArray("<?xml version=\"1.0\"?><TNProject version=\"1.4.1\" ") + attributes + ">" + content
            + "</TNProject>";
    }
    // The 44100 Hz differs from the 48000 Hz of a main timeline, so a written sample rate shows
    // whose settings were used.
    QSharedPointer<CTNTimeline> timelineOfSize(std::uint32_t width, std::uint32_t height, SVxRational rate)
    {
        SVxProjVideoSettings video;
        video.width = width;
        video.height = height;
        SVxProjAudioSettings audio;
        audio.sampleRate = 44100;
        const QSharedPointer<CTNTimeline> timeline = bridge()->createTimeline(video, rate, audio, 4);
        made.append(timeline);
        return timeline;
    }
    // Destroying a timeline needs the bridge, so this runs ahead of the base fixture's own
    // teardown.
    void TearDown() override
    {
        for (const QSharedPointer<CTNTimeline>& timeline : made)
            bridge()->destroyVxsTimeline(timeline.data());
        made.clear();
        BridgeTest::TearDown();
    }
    // Asks the SDK timeline, so a size noted in the wrapper alone would not pass. Without an SDK
    // timeline the result is the invalid QSize(), which matches no expected size here.
    static QSize sizeOf(const CTNTimeline& timeline)
    {
        CVxRefPtr<CVxProjTimeline> sdkTimeline;
        timeline.getVxsTimeline(&sdkTimeline);
        return sdkTimeline ? QSize(int(sdkTimeline->videoSettings().width), int(sdkTimeline->videoSettings().height))
                           : QSize();
    }

    // Holds a reference until TearDown(). A timeline that readProject() creates has to be appended
    // by the test itself.
    QList<QSharedPointer<CTNTimeline>> made;
};

TEST_F(TNProjectDocumentTest, TheDocumentHoldsTheViewTheDraftSettingsAndTheTimelinesSizeAndRates)
{
    // The fields are duration, slider value, last seek position and last scroll bar value. The 11
    // must not reach the document, since 5000000 is passed as the duration.
    bridge()->setRulerState({ 11, 7, 40000, -3 });
    bridge()->setMediaType(2);
    bridge()->setImportType(false);
    const QSharedPointer<CTNTimeline> timeline = timelineOfSize(960, 720, SVxRational { 30, 1 });
    ASSERT_TRUE(timeline);
    EXPECT_EQ(QString::fromUtf8(documentOf(timeline.data(), 5000000)),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<TNProject version=\"1.4.1\" rulerDuration=\"5000000\" rulerSliderValue=\"7\" "
                       "lastSeekPos=\"40000\" lastScrollBarValue=\"-3\">\n"
                       "    <draftSettings>\n"
                       "        <draftSetting name=\"MediaType\" value=\"2\"/>\n"
                       "        <draftSetting name=\"ImportType\" value=\"0\"/>\n"
                       "    </draftSettings>\n"
                       "    <timeline resWidth=\"960\" resHeight=\"720\" fps=\"30/1\" sampleRate=\"44100\"/>\n"
                       "</TNProject>\n"));
}

TEST_F(TNProjectDocumentTest, WithoutAnSdkTimelineTheDocumentHasNoTimeline)
{
    EXPECT_FALSE(documentOf(nullptr, 0).contains("<timeline"));
    // Built directly instead of by the bridge, this wrapper has no SDK timeline beneath it and is
    // written like a null pointer.
    CTNTimeline detached(SVxProjVideoSettings(), SVxRational { 25, 1 }, SVxProjAudioSettings(), 0);
    EXPECT_FALSE(documentOf(&detached, 0).contains("<timeline"));
    EXPECT_TRUE(log.contains("timeline is null"));
}

TEST_F(TNProjectDocumentTest, DraftSettingsReadOnlyTheirOwnNumbers)
{
    // A media type above the range is held at 2 ("7" gives 2) and text gives 0. For the import
    // type a number other than 0 is true, even -1, while the word "true" is no number and gives
    // false.
    const struct {
        const char* mediaType;
        int readMediaType;
        const char* importType;
        bool readImportType;
    } cases[] = {
        { "0", 0, "1", true },
        { "1", 1, "0", false },
        { "7", 2, "-1", true },
        { "x", 0, "true", false },
    };
    for (const auto& settings : cases) {
        // 5 is not among the expected results and the import type starts at the opposite of its
        // own, so a setting that was not read fails the test.
        bridge()->setMediaType(5);
        bridge()->setImportType(!settings.readImportType);
        // The foreign element between the settings and the unknown name after them must neither
        // stop the reading nor alter the two known values.
        const QByteArray content = QByteArray("<draftSettings><draftSetting name=\"MediaType\" value=\"")
            + settings.mediaType + "\"/><other/><draftSetting name=\"ImportType\" value=\"" + settings.importType
            + "\"/><draftSetting name=\"Unknown\" value=\"3\"/></draftSettings>";
        const QSharedPointer<CTNTimeline> target = timelineOfSize(1280, 720, SVxRational { 25, 1 });
        bridge()->readProject(withRoot("rulerDuration=\"0\"", content), target, nullptr, nullptr);
        EXPECT_EQ(bridge()->getMediaType(), settings.readMediaType) << settings.mediaType;
        EXPECT_EQ(bridge()->getImportType(), settings.readImportType) << settings.importType;
    }
}

TEST_F(TNProjectDocumentTest, TheViewValuesReadOnlyWhenPresent)
{
    bridge()->setRulerState({ 1, 2, 3, 4 });
    const QSharedPointer<CTNTimeline> target = timelineOfSize(1280, 720, SVxRational { 25, 1 });
    // Only the duration is present, so 2, 3 and 4 survive from the state set before, and the ruler
    // still asks for its default zoom.
    bridge()->readProject(withRoot("rulerDuration=\"90\"", ""), target, nullptr, nullptr);
    EXPECT_EQ(bridge()->getRulerState().rulerDuration, 90);
    EXPECT_EQ(bridge()->getRulerState().rulerSliderValue, 2);
    EXPECT_EQ(bridge()->getRulerState().lastSeekPos, 3);
    EXPECT_EQ(bridge()->getRulerState().lastScrollBarValue, 4);
    EXPECT_TRUE(bridge()->needsDefaultRulerZoom());

    // The duration is the exception: left out, it falls to 0 instead of keeping 90. The seek
    // position does not fit 32 bits, so a narrower conversion would show here.
    bridge()->readProject(
        withRoot("rulerSliderValue=\"-8\" lastSeekPos=\"123456789012\" lastScrollBarValue=\"17\"", ""), target, nullptr,
        nullptr);
    EXPECT_EQ(bridge()->getRulerState().rulerDuration, 0);
    EXPECT_EQ(bridge()->getRulerState().rulerSliderValue, -8);
    EXPECT_EQ(bridge()->getRulerState().lastSeekPos, 123456789012);
    EXPECT_EQ(bridge()->getRulerState().lastScrollBarValue, 17);
    EXPECT_FALSE(bridge()->needsDefaultRulerZoom());
}

TEST_F(TNProjectDocumentTest, AGivenTimelineIsEmptiedAndTakesTheLastTimelinesSize)
{
    // The main timeline starts with one video track, which gives the read something to remove.
    const QSharedPointer<CTNTimeline> target = bridge()->createMainTimeline(true);
    ASSERT_EQ(target->getVideoTrackCount(), 1);
    // The second element wins over the first, and its odd height 1921 becomes 1922. Its 60 fps and
    // 96000 Hz are passed over, because a timeline that already exists takes just the size.
    const QByteArray twoTimelines = withRoot("rulerDuration=\"0\"",
        "<timeline resWidth=\"640\" resHeight=\"480\" fps=\"30/1\"/>"
        "<timeline resWidth=\"1080\" resHeight=\"1921\" fps=\"60/1\" sampleRate=\"96000\"><videoTracks/></timeline>");
    EXPECT_EQ(bridge()->readProject(twoTimelines, target, nullptr, nullptr), target);
    EXPECT_EQ(target->getVideoTrackCount(), 0);
    EXPECT_EQ(sizeOf(*target), QSize(1080, 1922));
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    target->getVxsTimeline(&sdkTimeline);
    EXPECT_EQ(sdkTimeline->frameRate().num, 30) << "the given timeline keeps its rates";
    EXPECT_EQ(sdkTimeline->audioSettings().sampleRate, 48000);

    // A timeline element without a size keeps the size.
    EXPECT_EQ(bridge()->readProject(withRoot("", "<timeline fps=\"30/1\"/>"), target, nullptr, nullptr), target);
    EXPECT_EQ(sizeOf(*target), QSize(1080, 1922));
}

TEST_F(TNProjectDocumentTest, WithoutAGivenTimelineOneOfTheDocumentsSizeAndRatesIsMade)
{
    const QSharedPointer<CTNTimeline> read = bridge()->readProject(
        withRoot("", "<timeline resWidth=\"720\" resHeight=\"720\" fps=\"24/1\" sampleRate=\"44100\"/>"),
        QSharedPointer<CTNTimeline>(), nullptr, nullptr);
    ASSERT_TRUE(read);
    // readProject() made this timeline, so it is registered here for TearDown() to destroy.
    made.append(read);
    EXPECT_NE(read, bridge()->getMainTimeline());
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    read->getVxsTimeline(&sdkTimeline);
    ASSERT_TRUE(sdkTimeline);
    EXPECT_EQ(sizeOf(*read), QSize(720, 720));
    EXPECT_EQ(sdkTimeline->frameRate().num, 24);
    EXPECT_EQ(sdkTimeline->audioSettings().sampleRate, 44100);
    // The document names no channel count; stereo comes from the reader.
    EXPECT_EQ(sdkTimeline->audioSettings().channelCount, 2);
}

TEST_F(TNProjectDocumentTest, ADocumentWithoutATimelineReplacesOnlyTheMainTimeline)
{
    const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(false);
    const QSharedPointer<CTNTimeline> other = timelineOfSize(720, 1280, SVxRational { 30, 1 });
    // Three ways to have no usable timeline: a valid root without the element, a TNProject that is
    // not the root, and XML that is not well formed. With a target other than the main timeline,
    // each gives null and leaves the main one alone.
    const QByteArray documents[] = { withRoot("rulerDuration=\"1\"", "<footages/>"),
        QByteArray("<?xml version=\"1.0\"?><Other><TNProject><timeline resWidth=\"640\" "
                   "resHeight=\"360\"/></TNProject></Other>"),
        QByteArray("<TNProject rulerDuration=\"1\"><draftSettings><unclosed></TNProject>") };
    for (const QByteArray& document : documents) {
        EXPECT_FALSE(bridge()->readProject(document, other, nullptr, nullptr)) << document.toStdString();
        EXPECT_EQ(bridge()->getMainTimeline(), main);
    }
    // Empty input fails even with the main timeline as target, whereas the well-formed
    // documents[0] replaces it below.
    EXPECT_FALSE(bridge()->readProject(QByteArray(), main, nullptr, nullptr));
    EXPECT_EQ(bridge()->getMainTimeline(), main);

    // Read into the main timeline, or into none, it gives a new main timeline with its background.
    for (const QSharedPointer<CTNTimeline>& target : { bridge()->getMainTimeline(), QSharedPointer<CTNTimeline>() }) {
        // Fetched anew in each pass, since the first pass has already replaced the main timeline.
        const QSharedPointer<CTNTimeline> previous = bridge()->getMainTimeline();
        const QSharedPointer<CTNTimeline> replaced = bridge()->readProject(documents[0], target, nullptr, nullptr);
        ASSERT_TRUE(replaced);
        EXPECT_NE(replaced, previous);
        EXPECT_EQ(bridge()->getMainTimeline(), replaced);
        EXPECT_EQ(replaced->getVideoTrackCount(), 1);
        EXPECT_EQ(sizeOf(*replaced), QSize(1280, 720));
    }
}

TEST_F(TNProjectDocumentTest, AWrittenDocumentReadsBackIntoATimelineOfItsSize)
{
    const QSharedPointer<CTNTimeline> written = timelineOfSize(1440, 720, SVxRational { 30, 1 });
    bridge()->setMediaType(1);
    // Duration 0 here against the 8 handed to documentOf() shows that the value read back came
    // from the document.
    bridge()->setRulerState({ 0, 5, 6, 7 });
    const QByteArray xml = documentOf(written.data(), 8);
    bridge()->setMediaType(0);
    bridge()->setRulerState({});

    // The size differs from the written one and must change. The frame rate has to be the same,
    // because a given timeline keeps its own and the last comparison would otherwise differ.
    const QSharedPointer<CTNTimeline> target = timelineOfSize(1280, 720, SVxRational { 30, 1 });
    ASSERT_EQ(bridge()->readProject(xml, target, nullptr, nullptr), target);
    EXPECT_EQ(sizeOf(*target), QSize(1440, 720));
    EXPECT_EQ(bridge()->getMediaType(), 1);
    EXPECT_EQ(bridge()->getRulerState().rulerDuration, 8);
    EXPECT_EQ(bridge()->getRulerState().lastScrollBarValue, 7);
    EXPECT_EQ(documentOf(target.data(), 8), xml);
}

} // namespace
