// The timeline's captions, compound captions and stickers in the project document: a draft saved
// and opened again holds each of them as it was, and elements that do not read leave the others.
#include "BridgeTesting.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CVxStreamingContext.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "ModelTesting.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNDraftTesting.h"
#include "TNEveryKindTimeline.h"
#include "TNTimelineItemElements.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Each object's element as its own text, in the timeline's order: what a draft must give back.
QStringList elementsOf(const CTNTimeline& timeline)
{
    // Captions come first, then compound captions, then stickers, so two lists are equal only if
    // the items also follow each other in the same order.
    QStringList texts;
    const auto text = [&texts](const std::function<void(CVxXmlStreamWriter&)>& write) {
        CVxString written;
        {
            // The inner scope ends the writer before its text is taken, so nothing the writer
            // still holds can be missing from the string.
            CVxXmlStreamWriter writer(&written);
            write(writer);
        }
        texts.append(written.toQString());
    };
    for (const CTNTimelineCaption* caption = timeline.getFirstCaption(); caption;
         caption = timeline.getNextCaption(caption))
        text([caption](CVxXmlStreamWriter& writer) { writeTimelineCaption(writer, caption); });
    for (const CTNTimelineCompoundCaption* caption = timeline.getFirstCompoundCaption(); caption;
         caption = timeline.getNextCompoundCaption(caption))
        text([caption](CVxXmlStreamWriter& writer) { writeTimelineCompoundCaption(writer, caption); });
    for (const CTNTimelineSticker* sticker = timeline.getFirstAnimatedSticker(); sticker;
         sticker = timeline.getNextAnimatedSticker(sticker))
        text([sticker](CVxXmlStreamWriter& writer) { writeTimelineSticker(writer, sticker); });
    return texts;
}

// Starts each test with test media, a main timeline filled by fillEveryKind and the sticker and
// compound caption packages installed. The filled timeline brings no captions or stickers of its
// own; the tests count on that when they expect exact numbers of items.
class TimelineItemElementsTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // Drafts left by an earlier test would also be in the index, and the draft test takes the
        // index's first entry for its own.
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writeTestMedia(folder.path(), clipPath(), &media));
        timeline = bridge()->createMainTimeline(true);
        ASSERT_TRUE(timeline);
        ASSERT_TRUE(fillEveryKind(*timeline, media));
        // The items made with kTestStickerId and kTestCompoundCaptionId need these packages;
        // without them the add calls in the tests would have nothing to build from.
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), media.tone));
    }

    // Reads the list element of the text into the timeline.
    void readList(const QByteArray& text, void (*read)(CVxXmlStreamReader&, CTNTimeline&))
    {
        // The read functions expect the reader to stand on the list element already, hence the one
        // step before the call. The ASSERT here ends only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        CVxXmlStreamReader reader(CVxString::fromQString(QString::fromUtf8(text)));
        ASSERT_TRUE(reader.readNextStartElement());
        read(reader, *timeline);
        // Items that are refused must not raise a reader error, since that would end the reading
        // of whatever follows them in a document.
        EXPECT_FALSE(reader.hasError());
    }

    // Members are destroyed in reverse order, so the timeline handle is let go before the folder
    // with its media files is deleted.
    QTemporaryDir folder;
    STNTestMedia media;
    QSharedPointer<CTNTimeline> timeline;
};

TEST_F(TimelineItemElementsTest, ADraftSavedAndOpenedAgainHoldsEveryCaptionCompoundCaptionAndSticker)
{
    // The text holds the characters XML has to escape, so it comes back whole only if writing and
    // reading agree on the escapes.
    CTNTimelineCaption* modular = timeline->addModularCaption(QStringLiteral("Modular <&> \"text\""), 200000, 600000);
    ASSERT_NE(modular, nullptr);
    modular->uiIndex = 3;
    modular->uiType = 2;
    modular->setZValue(4);
    modular->setRotationZ(12.5f);
    modular->setScaleX(1.5f);
    modular->setCaptionTranslation(CVxPointF { 20.0f, -30.0f });
    modular->setFontSize(72.0f);
    modular->setTextColor(SVxColor { 1.0f, 0.5f, 0.25f, 1.0f });
    modular->setBold(true);
    modular->setTextAlignment(2);
    modular->setDrawShadow(true);
    modular->setShadowOffset(CVxPointF { 3.0f, 4.0f });
    modular->setBackgroundColor(SVxColor { 0.0f, 0.0f, 1.0f, 0.5f });
    modular->setOpacity(0.75f);
    modular->setClipTag(1, 1, 0);
    // This caption is both added later and starts later than the modular one. The checks after
    // reopening take the modular caption from getFirstCaption, so it has to stay the first.
    CTNTimelineCaption* general = timeline->addCaption(QStringLiteral("General"), 900000, 500000, false, QString());
    ASSERT_NE(general, nullptr);
    general->setItalic(true);
    general->setDrawOutline(true);
    general->setOutlineColor(SVxColor { 0.0f, 1.0f, 0.0f, 1.0f });
    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(300000, 700000, kTestCompoundCaptionId);
    ASSERT_NE(compound, nullptr);
    compound->displayName = QStringLiteral("Title card");
    compound->uiIndex = 5;
    // Text goes to item 1 and colour to item 0, so an item index lost or swapped on the way would
    // show.
    ASSERT_TRUE(compound->setItemText(1, QStringLiteral("Second line")));
    ASSERT_TRUE(compound->setItemTextColor(0, SVxColor { 1.0f, 0.0f, 0.0f, 1.0f }));
    compound->setRotationZ(-8.0f);
    compound->setZValue(2);
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(100000, 800000, kTestStickerId, false, false, QString());
    ASSERT_NE(sticker, nullptr);
    sticker->setScale(0.5f);
    sticker->setHorizontalFlip(true);
    sticker->setVolume(0.25f);
    sticker->setTranslation(CVxPointF { -40.0f, 15.0f });
    sticker->setClipAffinityEnabled(true);
    // Taken as plain strings now because the timeline is gone by the time they are compared. The
    // four are two captions, one compound caption and one sticker.
    const QStringList before = elementsOf(*timeline);
    ASSERT_EQ(before.size(), 4);

    STNDraftSaveRequest save;
    save.projectName = QStringLiteral("Captions");
    save.timeline = timeline.data();
    save.footages = localFootages(media, false);
    save.audioFootages = localFootages(media, true);
    ASSERT_TRUE(saveDraft(*bridge(), save));
    const QByteArray saved = fileContent(draftFolder(bridge()->getDraftId()) + QStringLiteral("/project.xml"));
    for (const char* list : { "<timelineCaptions>", "<timelineCompoundCaptions>", "<timelineStickers>" })
        EXPECT_TRUE(saved.contains(list)) << list;
    const STNDraftInfo entry = readDraftIndex(fileContent(draftIndexFile())).value(0);
    // The timeline and the engine both go before the draft is opened, so the items found
    // afterwards come from the files and not from objects still in memory.
    timeline.reset();
    CTNEngineManager::destroyInstance();

    QStringList footages;
    QStringList audioFootages;
    const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), entry, &footages, &audioFootages);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(bridge()->isDraftReadInPart());
    // Compares through the same writer on both sides, so a property the writer left out would be
    // missing from both lists and go unnoticed. The checks that follow therefore ask some of the
    // objects directly.
    EXPECT_EQ(elementsOf(*opened), before);
    const CTNTimelineCaption* reread = opened->getFirstCaption();
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->getText(), QStringLiteral("Modular <&> \"text\""));
    EXPECT_TRUE(reread->isModular());
    EXPECT_EQ(reread->getClipTag(), QStringLiteral("1|1|0"));
    EXPECT_EQ(reread->uiType, 2);
    EXPECT_EQ(opened->getFirstCompoundCaption()->getItemText(1), QStringLiteral("Second line"));
    EXPECT_FLOAT_EQ(opened->getFirstAnimatedSticker()->getVolume(), 0.25f);
    // Writing the opened timeline with the footage lists openDraft filled has to give the saved
    // bytes again, so that opening and saving without an edit leaves the document as it was.
    EXPECT_EQ(QString::fromUtf8(bridge()->getTimelineXmlData(opened.data(), 0, footages, audioFootages)),
        QString::fromUtf8(saved));
}

TEST_F(TimelineItemElementsTest, AnElementThatDoesNotReadIsPassedOverAndTheOthersComeBack)
{
    // Pairs each list's text with the function that reads it. All three are read into one
    // timeline, which is counted only after the last.
    const struct {
        const char* list;
        void (*read)(CVxXmlStreamReader&, CTNTimeline&);
    } cases[] = {
        // A zero duration, a negative in point, an unknown element, then a caption whose odd
        // values read as 0, the centre and the colour left alone.
        { "<timelineCaptions><caption type=\"modular\" text=\"a\" inPoint=\"0\" duration=\"0\"/>"
          "<caption type=\"modular\" text=\"b\" inPoint=\"-5\" duration=\"100\"><attachments><obj k=\"v\"/>"
          "</attachments></caption><other><caption type=\"modular\" text=\"inner\" duration=\"100\"/></other>"
          "<caption type=\"Modular\" text=\"c\" inPoint=\"10\" duration=\"x\"/>"
          "<caption type=\"modular\" text=\"d\" inPoint=\"20\" duration=\"300000\" zValue=\"2.5\" align=\"centre\" "
          "color=\"1,1,1\" scaleX=\"big\" anchorX=\"5\"><unknown/><fxParams><junk/></fxParams></caption>"
          "</timelineCaptions>",
            readTimelineCaptions },
        { "<timelineCompoundCaptions><compoundCaption inPoint=\"0\" duration=\"100000\"/>"
          "<compoundCaption inPoint=\"0\" duration=\"100000\" styleId=\"not-installed\"/>"
          "<compoundCaption inPoint=\"0\" duration=\"100000\" styleId=\"7D1B2C3D-0000-4E5F-8A9B-0123456789AB\">"
          "<captionItem index=\"9\" text=\"gone\"/><captionItem index=\"-1\"/><captionItem index=\"0\" text=\"kept\" "
          "color=\"1,,0,1,\"/></compoundCaption></timelineCompoundCaptions>",
            readTimelineCompoundCaptions },
        { "<timelineStickers><sticker type=\"general\" inPoint=\"0\" duration=\"100000\"/>"
          "<sticker type=\"general\" inPoint=\"0\" duration=\"100000\" id=\"5A1B2C3D-0000-4E5F-8A9B-0123456789AB\" "
          "animationId=\"not-installed\" animationPeroid=\"-7\" scale=\"NaN?\"/></timelineStickers>",
            readTimelineStickers },
    };
    for (const auto& list : cases) {
        SCOPED_TRACE(list.list);
        ASSERT_NO_FATAL_FAILURE(readList(QByteArray(list.list), list.read));
    }
    // Only d can be made. The caption named inner would be valid by itself, but it lies within an
    // unknown element and is skipped along with it.
    QList<CTNTimelineCaption*> captions;
    timeline->getAllCaptions(captions);
    // "Modular" is no modular kind, and its duration reads as 0: refused like the first two.
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0]->getText(), QStringLiteral("d"));
    // "2.5" is no whole number, so it is read as 0 and not cut down to 2.
    EXPECT_EQ(captions[0]->getZValue(), 0);
    EXPECT_EQ(captions[0]->getTextAlignment(), 1);
    // "big" is read as 0 and that 0 is set on the caption, so a number that does not parse is not
    // the same as an attribute left out.
    EXPECT_FLOAT_EQ(captions[0]->getScaleX(), 0.0f);
    QList<CTNTimelineCompoundCaption*> compounds;
    timeline->getAllCompoundCaptions(compounds);
    // The first element names no style and the second one that is not installed; a compound
    // caption is not made without its package.
    ASSERT_EQ(compounds.size(), 1);
    // Items 9 and -1 do not exist in the package. They are passed over one by one, so the item 0
    // that comes after them still gets its text.
    EXPECT_EQ(compounds[0]->getItemText(0), QStringLiteral("kept"));
    QList<CTNTimelineSticker*> stickers;
    timeline->getAllAnimatedStickers(stickers);
    ASSERT_EQ(stickers.size(), 1);
    // The sticker's own package is found, so it is made; the unknown animation is dropped and
    // leaves the id empty.
    EXPECT_EQ(stickers[0]->getPeriodAnimationId(), QString());
}

TEST_F(TimelineItemElementsTest, APackageIdThatIsNoSingleNameIsDroppedAsARefusedOne)
{
    const QString sticker = QString::fromLatin1(kTestStickerId);
    const QString compound = QString::fromLatin1(kTestCompoundCaptionId);
    // Three of the four texts join the installed sticker's id with path parts, using both kinds of
    // slash, so the id is present but the whole is no single name. The last has no id in it at
    // all.
    for (const QString& bad : { QStringLiteral("../") + sticker, sticker + QStringLiteral("/.."),
             QStringLiteral("..\\") + sticker, QStringLiteral("..") }) {
        SCOPED_TRACE(bad.toStdString());
        // Swaps the sticker's id for the compound caption's, so that the style too is tried with
        // an id that is installed. The text ".." holds no id and stays as it is.
        const QString compoundBad = QString(bad).replace(sticker, compound);
        // The bad id is used twice: as the package of the first sticker, which must then not be
        // made, and as the animation of the second, whose own id is good and which must be made
        // without it.
        const QString text = QStringLiteral(
            "<timelineStickers><sticker type=\"general\" inPoint=\"0\" duration=\"100000\" id=\"%1\"/>"
            "<sticker type=\"general\" inPoint=\"0\" duration=\"100000\" id=\"%2\" animationId=\"%1\"/>"
            "</timelineStickers>")
                                 .arg(bad.toHtmlEscaped(), sticker);
        ASSERT_NO_FATAL_FAILURE(readList(text.toUtf8(), readTimelineStickers));
        ASSERT_NO_FATAL_FAILURE(readList(QStringLiteral("<timelineCompoundCaptions><compoundCaption inPoint=\"0\" "
                                                        "duration=\"100000\" styleId=\"%1\"/></timelineCompoundCaptions>")
                                             .arg(compoundBad.toHtmlEscaped())
                                             .toUtf8(),
            readTimelineCompoundCaptions));
        ASSERT_NO_FATAL_FAILURE(readList(QStringLiteral("<timelineCaptions><caption type=\"modular\" text=\"t\" inPoint=\"0\" "
                                                        "duration=\"100000\" styleId=\"%1\" animationId=\"%1\"/>"
                                                        "</timelineCaptions>")
                                             .arg(bad.toHtmlEscaped())
                                             .toUtf8(),
            readTimelineCaptions));
        QList<CTNTimelineSticker*> stickers;
        timeline->getAllAnimatedStickers(stickers);
        ASSERT_EQ(stickers.size(), 1) << "the sticker of the bad id is refused, the other made";
        EXPECT_EQ(stickers[0]->getPeriodAnimationId(), QString());
        QList<CTNTimelineCompoundCaption*> compounds;
        timeline->getAllCompoundCaptions(compounds);
        EXPECT_TRUE(compounds.isEmpty());
        QList<CTNTimelineCaption*> captions;
        timeline->getAllCaptions(captions);
        ASSERT_EQ(captions.size(), 1) << "a caption is made without the package";
        // Both attributes carried the bad id, and neither may be left on the caption as text.
        EXPECT_EQ(captions[0]->getCaptionStyleId(), QString());
        EXPECT_EQ(captions[0]->getCaptionAnimationId(), QString());
        // Each pass expects exactly one sticker and one caption, so this pass's items have to go
        // before the next. There are no compound captions to remove.
        timeline->removeAnimatedSticker(stickers[0]);
        timeline->removeCaption(captions[0]);
    }
}

} // namespace
