// Captions, compound captions and stickers in every aspect ratio of a project: placed in the ratio
// they were made in, the master saved and each other ratio made from it as a ratio switch makes it,
// each keeps its size and place relative to the master's frame fitted into the new one, so that
// what was whole in the frame stays whole; the engine draws each inside the frame the monitor puts
// over it.
#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxStreamingContext.h"
#include "CanvasPlacements.h"
#include "ModelTesting.h"
#include "PreviewTesting.h"
#include "STNGraphicsItemInfo.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNItemWrappers.h"
#include "TNRatioTable.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <iterator>

namespace {

constexpr std::int64_t kPlacesTime = 500000;
constexpr std::int64_t kPlacesLength = 2000000;

struct SItemPlace {
    const char* what;
    int kind;
    const char* text;
    QPointF at;
    float rotation;
    float scale;
    // The scene's fill of the frame; "Pan And Scan" when none is given.
    const char* fill = nullptr;
};

// Apart from each other and whole inside their master's frame.
const SItemPlace kWidePlaces[] = {
    { "caption at Pos Y 300", ClipTypeCaption, "Styled Tarnelo", QPointF(0, 300), 0, 1 },
    { "turned caption low left", ClipTypeCaption, "Corner", QPointF(-400, -250), 20, 1 },
    { "scaled caption", ClipTypeCaption, "Scaled", QPointF(300, 60), 0, 1.3f },
    { "compound caption", ClipTypeCompoundCaption, nullptr, QPointF(-350, 60), 0, 1 },
    { "scaled sticker low right", ClipTypeSticker, nullptr, QPointF(480, -240), 0, 0.4f },
    { "turned sticker", ClipTypeSticker, nullptr, QPointF(0, -200), 30, 0.3f },
};
// Added straight to the timeline, as a draft's reader adds an item before it takes its stored
// transform: as large as the scene covering the 9:16 frame draws it, so these are scaled to fit.
const SItemPlace kTallPlaces[] = {
    { "caption at the top", ClipTypeCaption, "Styled Tarnelo", QPointF(0, 520), 0, 0.5f },
    { "turned caption low left", ClipTypeCaption, "Corner", QPointF(-150, -500), 20, 0.5f },
    { "compound caption", ClipTypeCompoundCaption, nullptr, QPointF(0, -150), 0, 1 },
    { "sticker right", ClipTypeSticker, nullptr, QPointF(200, 330), 0, 0.4f },
    { "turned sticker left", ClipTypeSticker, nullptr, QPointF(-200, 330), 30, 0.3f },
};
// As a template or a package may give them: the scene letter-boxed or stretched into the frame.
const SItemPlace kFillPlaces[] = {
    { "letter-boxed caption", ClipTypeCaption, "Boxed", QPointF(-200, 200), 0, 1, "Letter Box" },
    { "stretched caption", ClipTypeCaption, "Stretched", QPointF(250, -60), 10, 1, "Stretch" },
    { "letter-boxed sticker", ClipTypeSticker, nullptr, QPointF(-450, -200), 0, 0.4f, "Letter Box" },
    { "stretched sticker", ClipTypeSticker, nullptr, QPointF(450, -200), 20, 0.3f, "Stretch" },
};

// In a 9:16 frame, where each fill gives the scene a scale of its own: covering the frame, inside it
// and one unit to a pixel.
const SItemPlace kTallFillPlaces[] = {
    { "panned and scanned caption", ClipTypeCaption, "Panned", QPointF(0, 480), 0, 0.5f, "Pan And Scan" },
    { "letter-boxed caption", ClipTypeCaption, "Boxed", QPointF(0, 240), 0, 1, "Letter Box" },
    { "stretched caption", ClipTypeCaption, "Stretched", QPointF(0, 0), 10, 0.8f, "Stretch" },
    { "panned and scanned sticker", ClipTypeSticker, nullptr, QPointF(-220, -400), 0, 0.2f, "Pan And Scan" },
    { "letter-boxed sticker", ClipTypeSticker, nullptr, QPointF(0, -400), 0, 0.5f, "Letter Box" },
    { "stretched sticker", ClipTypeSticker, nullptr, QPointF(220, -400), 20, 0.3f, "Stretch" },
};

// The captions' white, not the test sticker's red.
bool text(QRgb pixel)
{
    return qGreen(pixel) > 128;
}

// The engine draws each caption's text inside the frame the monitor puts over it, within a few
// pixels of it (the test compound caption's title reaches a little above its own), and no text
// outside them.
void expectTextInItsFrames(const QImage& frame, const QList<QRectF>& boxes, const std::vector<std::string>& names)
{
    QVector<QRect> textBoxes(boxes.size());
    int stray = 0;
    QRect strayBox;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (!text(frame.pixel(x, y)))
                continue;
            const auto owner = std::find_if(boxes.begin(), boxes.end(),
                [&](const QRectF& box) { return box.adjusted(-6, -6, 6, 6).contains(QPointF(x + 0.5, y + 0.5)); });
            if (owner == boxes.end()) {
                ++stray;
                strayBox |= QRect(x, y, 1, 1);
            } else
                textBoxes[int(owner - boxes.begin())] |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(stray, 0) << "text drawn outside every frame the monitor shows, within " << strayBox.x() << ","
                        << strayBox.y() << " " << strayBox.width() << "x" << strayBox.height();
    for (int i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(names[std::size_t(i)]);
        EXPECT_GT(textBoxes[i].width(), 0.5 * boxes[i].width());
        EXPECT_GT(textBoxes[i].height(), 0.3 * boxes[i].height());
    }
}

class RatioCaptionPlacesTest : public PreviewTest {
protected:
    // An empty main track; the packages are installed once the streaming context is there.
    void startTimeline()
    {
        mainTimelineOf({});
        if (!packagesInstalled)
            packagesInstalled = installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath());
        ASSERT_TRUE(packagesInstalled);
    }

    // The master: the items one after another in the order of the table, a microsecond apart, over
    // an empty main track, saved as the ratio's document.
    void makeMaster(
        QSize frame, const SItemPlace* places, std::size_t count, const QString& ratio = QStringLiteral("16v9"))
    {
        startTimeline();
        ASSERT_TRUE(timeline->changeVideoSize(std::uint32_t(frame.width()), std::uint32_t(frame.height()), 1));
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_NE(add(places[i], std::int64_t(i)), nullptr) << places[i].what;
        list->loadTimeline(nullptr, false);
        bridge()->saveRatioTimelineData(ratio, timeline.data(), kPlacesLength, {}, {});
    }

    QObject* add(const SItemPlace& place, std::int64_t inPoint)
    {
        const CVxPointF at { float(place.at.x()), float(place.at.y()) };
        if (place.kind == ClipTypeCaption) {
            CTNTimelineCaption* caption
                = timeline->addCaption(QLatin1String(place.text), inPoint, kPlacesLength, false, QString());
            if (caption) {
                if (place.fill) {
                    sdkOf(*caption)->captionEffect()->setMenuParam("Fill Mode", CVxString::fromLatin1(place.fill));
                    sdkOf(*caption)->recomputeScaleFactor();
                }
                caption->setBold(true);
                caption->setScaleX(place.scale);
                caption->setScaleY(place.scale);
                caption->setRotationZ(place.rotation);
                caption->setCaptionTranslation(at);
            }
            return caption;
        }
        if (place.kind == ClipTypeCompoundCaption) {
            CTNTimelineCompoundCaption* compound
                = timeline->addCompoundCaption(inPoint, kPlacesLength, QLatin1String(kTestCompoundCaptionId));
            if (compound) {
                compound->setRotationZ(place.rotation);
                compound->setCaptionTranslation(at);
            }
            return compound;
        }
        CTNTimelineSticker* sticker = timeline->addAnimatedSticker(
            inPoint, kPlacesLength, QLatin1String(kTestStickerId), false, false, QString());
        if (sticker) {
            if (place.fill) {
                sdkOf(*sticker)->stickerEffect()->setMenuParam("Fill Mode", CVxString::fromLatin1(place.fill));
                sdkOf(*sticker)->updateFillScaleFactor(timeline->getVideoResolution());
            }
            sticker->setScale(place.scale);
            sticker->setRotationZ(place.rotation);
            sticker->setTranslation(at);
        }
        return sticker;
    }

    // The items of the main timeline in the order of the table: by in point within each kind.
    QList<QObject*> items(const SItemPlace* places, std::size_t count) const
    {
        QList<CTNTimelineCaption*> captions;
        QList<CTNTimelineCompoundCaption*> compounds;
        QList<CTNTimelineSticker*> stickers;
        timeline->getAllCaptions(captions);
        timeline->getAllCompoundCaptions(compounds);
        timeline->getAllAnimatedStickers(stickers);
        const auto byInPoint = [](CTNTimelineObj* a, CTNTimelineObj* b) { return a->getInPoint() < b->getInPoint(); };
        std::sort(captions.begin(), captions.end(), byInPoint);
        std::sort(compounds.begin(), compounds.end(), byInPoint);
        std::sort(stickers.begin(), stickers.end(), byInPoint);
        QList<QObject*> found;
        for (std::size_t i = 0; i < count; ++i) {
            const int kind = places[i].kind;
            if (kind == ClipTypeCaption && !captions.isEmpty())
                found.append(captions.takeFirst());
            else if (kind == ClipTypeCompoundCaption && !compounds.isEmpty())
                found.append(compounds.takeFirst());
            else if (kind == ClipTypeSticker && !stickers.isEmpty())
                found.append(stickers.takeFirst());
        }
        return found;
    }

    void makeRatioFromMaster(QSize frame, const QString& master = QStringLiteral("16v9"))
    {
        timeline = bridge()->switchRatioTimeline(master);
        ASSERT_TRUE(timeline);
        ASSERT_TRUE(timeline->changeVideoSize(std::uint32_t(frame.width()), std::uint32_t(frame.height()), 1));
    }

    QImage frameAtPlacesTime() const
    {
        QImage frame;
        VxPumpUntil([&] {
            frame = bridge()->grabImageFromTimeline(timeline.data(), kPlacesTime, 1, 1, 0);
            return !frame.isNull();
        });
        return frame;
    }

    // Each item of the table where it was made, as large, in the fill it was made in.
    void expectAsMade(const SItemPlace* places, std::size_t count, const QList<QPolygonF>& made) const
    {
        const QList<QObject*> shown = items(places, count);
        ASSERT_EQ(std::size_t(shown.size()), count);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(places[i].what);
            EXPECT_EQ(fillOf(places[i].kind, shown[int(i)]), places[i].fill);
            EXPECT_TRUE(placedAt(placementOf(places[i].kind, shown[int(i)]), made[int(i)]));
        }
    }

    static std::string fillOf(int kind, QObject* item)
    {
        const CVxAppFxInstance* effect = kind == ClipTypeCaption
            ? sdkOf(*static_cast<CTNTimelineCaption*>(item))->captionEffect().get()
            : sdkOf(*static_cast<CTNTimelineSticker*>(item))->stickerEffect();
        return effect->getMenuParam("Fill Mode").toStdString();
    }

    // The items of the table in the timeline, now of the frame `to`: each where the master's frame
    // fitted into this one puts what was made in it, whole, and drawn there by the engine.
    void expectFittedFromMaster(const SItemPlace* places, std::size_t count, const QList<QPolygonF>& made,
        const QImage& madePicture, QSize from, QSize to, const std::string& shot) const
    {
        const double fit = std::min(double(to.width()) / from.width(), double(to.height()) / from.height());
        const QList<QObject*> shown = items(places, count);
        ASSERT_EQ(std::size_t(shown.size()), count);
        QList<QRectF> boxes;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(places[i].what);
            const QPolygonF placed = placementOf(places[i].kind, shown[int(i)]);
            EXPECT_TRUE(placedAt(placed, QTransform::fromScale(fit, fit).map(made[int(i)])));
            EXPECT_TRUE(wholeIn(placed, to));
            // The test sticker draws itself larger than the bounds its package gives.
            if (places[i].kind == ClipTypeSticker)
                continue;
            boxes.append(inFrame(placed, to));
            names.push_back(places[i].what);
        }
        const QImage frame = frameAtPlacesTime();
        ASSERT_EQ(frame.size(), to);
        const QImage expected = fittedInto(madePicture, to);
        EXPECT_LT(drawnApart(frame, expected), drawnPixels(expected) / 100)
            << "the engine draws the master's picture fitted into the frame";
        expectTextInItsFrames(frame, boxes, names);
        VxSaveScreenshot(frame, "RatioCaptionPlacesTest." + shot);
    }

    // The master's items' corners, each whole inside its frame.
    QList<QPolygonF> madePlacements(const SItemPlace* places, std::size_t count, QSize frame) const
    {
        QList<QPolygonF> made;
        for (QObject* item : items(places, count))
            made.append(placementOf(places[made.size()].kind, item));
        EXPECT_EQ(std::size_t(made.size()), count);
        for (int i = 0; i < made.size(); ++i)
            EXPECT_TRUE(wholeIn(made[i], frame)) << places[i].what;
        return made;
    }

    bool packagesInstalled = false;
};

// In every ratio of the ratio box, from a 16:9 master and from a 9:16 one.
TEST_F(RatioCaptionPlacesTest, EveryItemKeepsItsSizeAndPlaceInTheFittedMasterFrame)
{
    const struct {
        const char* what;
        QSize frame;
        const SItemPlace* places;
        std::size_t count;
    } masters[] = {
        { "16:9 master", QSize(1280, 720), kWidePlaces, std::size(kWidePlaces) },
        { "9:16 master", QSize(720, 1280), kTallPlaces, std::size(kTallPlaces) },
    };
    for (const auto& master : masters) {
        SCOPED_TRACE(master.what);
        makeMaster(master.frame, master.places, master.count);
        const QList<QPolygonF> made = madePlacements(master.places, master.count, master.frame);
        ASSERT_EQ(std::size_t(made.size()), master.count);
        const QImage madePicture = frameAtPlacesTime();
        ASSERT_EQ(madePicture.size(), master.frame);
        for (const STNAspectRatio& ratio : aspectRatios()) {
            SCOPED_TRACE(ratio.name);
            makeRatioFromMaster(ratio.size);
            expectFittedFromMaster(master.places, master.count, made, madePicture, master.frame, ratio.size,
                std::string(master.frame.width() > 1000 ? "wide-" : "tall-") + ratio.name);
        }
        // Back in the master's ratio, as a switch back loads it.
        timeline = bridge()->switchRatioTimeline(QStringLiteral("16v9"));
        ASSERT_TRUE(timeline);
        const QList<QObject*> back = items(master.places, master.count);
        ASSERT_EQ(std::size_t(back.size()), master.count);
        for (std::size_t i = 0; i < master.count; ++i)
            EXPECT_TRUE(placedAt(placementOf(master.places[i].kind, back[int(i)]), made[int(i)]))
                << "back in the master: " << master.places[i].what;
        bridge()->clearRatioTimelineData();
        bridge()->releaseMainTimeline();
        timeline.reset();
    }
}

// A letter-boxed or stretched caption or sticker keeps its size and place relative to the fitted
// master frame when the shown timeline takes the new frame in place, as the first switch to a new
// ratio gives it.
TEST_F(RatioCaptionPlacesTest, AnItemOfEveryFillKeepsItsPlaceWhenTheShownTimelineIsResized)
{
    const QSize wide(1280, 720);
    for (const STNAspectRatio& ratio : aspectRatios()) {
        SCOPED_TRACE(ratio.name);
        makeMaster(wide, kFillPlaces, std::size(kFillPlaces));
        const QList<QPolygonF> made = madePlacements(kFillPlaces, std::size(kFillPlaces), wide);
        ASSERT_EQ(std::size_t(made.size()), std::size(kFillPlaces));
        const QImage madePicture = frameAtPlacesTime();
        ASSERT_TRUE(
            timeline->changeVideoSize(std::uint32_t(ratio.size.width()), std::uint32_t(ratio.size.height()), 1));
        expectFittedFromMaster(kFillPlaces, std::size(kFillPlaces), made, madePicture, wide, ratio.size,
            std::string("fills-") + ratio.name);
        bridge()->clearRatioTimelineData();
        bridge()->releaseMainTimeline();
        timeline.reset();
    }
}

// A caption or sticker of every fill in a 9:16 frame, where each fill gives it another size: it keeps
// its fill, and so its size and place, through a switch to another ratio and back to its saved one,
// and through a draft saved and opened again.
TEST_F(RatioCaptionPlacesTest, AnItemOfEveryFillComesBackFromASavedRatioAndADraft)
{
    const QSize tall(720, 1280);
    const QSize wide(1280, 720);
    QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
    makeMaster(tall, kTallFillPlaces, std::size(kTallFillPlaces), QStringLiteral("9v16"));
    const QList<QPolygonF> made = madePlacements(kTallFillPlaces, std::size(kTallFillPlaces), tall);
    ASSERT_EQ(std::size_t(made.size()), std::size(kTallFillPlaces));
    const QImage madePicture = frameAtPlacesTime();
    ASSERT_EQ(madePicture.size(), tall);
    STNDraftSaveRequest save;
    save.projectName = QStringLiteral("Fills");
    save.timeline = timeline.data();
    save.rulerDuration = kPlacesLength;
    ASSERT_TRUE(saveDraft(*bridge(), save));
    const QList<STNDraftInfo> drafts = readDraftIndex([] {
        QFile index(CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/draftInfo.json"));
        return index.open(QIODevice::ReadOnly) ? index.readAll() : QByteArray();
    }());
    ASSERT_EQ(drafts.size(), 1);

    makeRatioFromMaster(wide, QStringLiteral("9v16"));
    const double fit = double(wide.height()) / tall.height();
    const QList<QObject*> fitted = items(kTallFillPlaces, std::size(kTallFillPlaces));
    ASSERT_EQ(std::size_t(fitted.size()), std::size(kTallFillPlaces));
    for (std::size_t i = 0; i < std::size(kTallFillPlaces); ++i)
        EXPECT_TRUE(placedAt(
            placementOf(kTallFillPlaces[i].kind, fitted[int(i)]), QTransform::fromScale(fit, fit).map(made[int(i)])))
            << "in 16:9: " << kTallFillPlaces[i].what;
    timeline = bridge()->switchRatioTimeline(QStringLiteral("9v16"));
    ASSERT_TRUE(timeline);
    {
        SCOPED_TRACE("back in the saved 9:16");
        expectAsMade(kTallFillPlaces, std::size(kTallFillPlaces), made);
    }

    bridge()->clearRatioTimelineData();
    bridge()->releaseMainTimeline();
    timeline.reset();
    timeline = openDraft(*bridge(), drafts.front(), nullptr, nullptr);
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->getVideoResolution().width, 720);
    {
        SCOPED_TRACE("the draft opened again");
        expectAsMade(kTallFillPlaces, std::size(kTallFillPlaces), made);
    }
    list->loadTimeline(nullptr, false);
    const QImage reopened = frameAtPlacesTime();
    EXPECT_LT(drawnApart(reopened, madePicture), drawnPixels(madePicture) / 100) << "the engine draws them as made";
    VxSaveScreenshot(sideBySide({ madePicture, reopened }), "RatioCaptionPlacesTest.fills-made-and-reopened");
}

// A caption moving between keyframes keeps each keyframe's place and size relative to the fitted
// frame, and the turn of its curve with it.
TEST_F(RatioCaptionPlacesTest, AKeyframedCaptionKeepsEveryKeyframe)
{
    startTimeline();
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("Moving"), 0, kPlacesLength, false, QString());
    ASSERT_NE(caption, nullptr);
    const struct {
        std::int64_t time;
        QPointF at;
        float scale;
    } keys[] = { { 0, QPointF(0, 300), 1 }, { 1000000, QPointF(450, -250), 1.5f } };
    for (const auto& key : keys) {
        caption->setFloatValAtTime("Caption TransX", key.at.x(), key.time);
        caption->setFloatValAtTime("Caption TransY", key.at.y(), key.time);
        caption->setFloatValAtTime("Caption ScaleX", key.scale, key.time);
        caption->setFloatValAtTime("Caption ScaleY", key.scale, key.time);
    }
    ASSERT_TRUE(
        caption->setKeyFrameControlPoint("Caption TransY", 1000000, QPointF(-300000, 100), QPointF(300000, -250)));
    const auto placementAt = [](CTNTimelineCaption* shown, std::int64_t time) {
        shown->setCurrentKeyFrameTime(time);
        return placementOf(ClipTypeCaption, shown);
    };
    QList<QPolygonF> made;
    for (const auto& key : keys)
        made.append(placementAt(caption, key.time));
    made.append(placementAt(caption, 500000));
    list->loadTimeline(nullptr, false);
    bridge()->saveRatioTimelineData(QStringLiteral("16v9"), timeline.data(), kPlacesLength, {}, {});

    const QSize portrait(720, 1280);
    makeRatioFromMaster(portrait);
    CTNTimelineCaption* shown = timeline->getFirstCaption();
    ASSERT_NE(shown, nullptr);
    const double fit = 720.0 / 1280;
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(placedAt(placementAt(shown, keys[i].time), QTransform::fromScale(fit, fit).map(made[i])))
            << keys[i].time;
    EXPECT_TRUE(placedAt(placementAt(shown, 500000), QTransform::fromScale(fit, fit).map(made[2])))
        << "between the keyframes, along the same curve";
}

} // namespace
