// Clips placed in the frame in every aspect ratio of a project: clips of every shape on a row over
// the main row (picture in picture, turned, covering, keyframed) and main-row clips moved and
// scaled, placed in the ratio they were made in, the master saved and each other ratio made from it
// as a ratio switch makes it. Each keeps its size and place relative to the master's frame fitted
// into the new one, whole where it was whole, as the engine draws it and as the monitor frames it;
// back in the master's ratio each is where it was. A main-row clip the user did not place is the
// engine's fit of its picture in every frame.
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "PreviewTesting.h"
#include "TNCanvasGeometry.h"
#include "TNRatioTable.h"
#include "VxTestMedia.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QFile>

#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Each case has a second of the timeline to itself.
constexpr std::int64_t kSpan = 1000000;
constexpr std::int64_t kEarlyKeyframe = 200000;
constexpr std::int64_t kLateKeyframe = 800000;

enum class EColour { Red, Green, Blue, Yellow, Magenta, Cyan, Grey };

// A clip of one colour, painted in limited-range BT.601 YUV.
struct SColourPaint {
    EColour colour;
    int y, u, v;
};
const SColourPaint kPaints[] = {
    { EColour::Red, 81, 90, 240 },
    { EColour::Green, 145, 54, 34 },
    { EColour::Blue, 41, 240, 110 },
    { EColour::Yellow, 210, 16, 146 },
    { EColour::Magenta, 106, 202, 222 },
    { EColour::Cyan, 170, 166, 16 },
    { EColour::Grey, 60, 128, 128 },
};

bool isOfColour(QRgb pixel, EColour colour)
{
    const bool r = qRed(pixel) > 160;
    const bool g = qGreen(pixel) > 160;
    const bool b = qBlue(pixel) > 160;
    const bool noR = qRed(pixel) < 90;
    const bool noG = qGreen(pixel) < 90;
    const bool noB = qBlue(pixel) < 90;
    switch (colour) {
    case EColour::Red:
        return r && noG && noB;
    case EColour::Green:
        return g && noR && noB;
    case EColour::Blue:
        return b && noR && noG;
    case EColour::Yellow:
        return r && g && noB;
    case EColour::Magenta:
        return r && b && noG;
    case EColour::Cyan:
        return g && b && noR;
    case EColour::Grey:
        return std::abs(qRed(pixel) - 50) < 25 && std::abs(qGreen(pixel) - 50) < 25 && std::abs(qBlue(pixel) - 50) < 25;
    }
    return false;
}

QRect boxOf(const QImage& frame, EColour colour)
{
    QRect box;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (isOfColour(frame.pixel(x, y), colour))
                box |= QRect(x, y, 1, 1);
    return box;
}

QString colouredClip(const QString& folder, EColour colour, QSize shape)
{
    const SColourPaint& paint = kPaints[int(colour)];
    STestVideoSpec media;
    media.width = shape.width();
    media.height = shape.height();
    media.frameCount = 25;
    media.paint = [paint](AVFrame* picture, int) {
        for (int y = 0; y < picture->height; ++y)
            std::memset(picture->data[0] + y * picture->linesize[0], paint.y, std::size_t(picture->width));
        for (int y = 0; y < picture->height / 2; ++y) {
            std::memset(picture->data[1] + y * picture->linesize[1], paint.u, std::size_t(picture->width / 2));
            std::memset(picture->data[2] + y * picture->linesize[2], paint.v, std::size_t(picture->width / 2));
        }
    };
    const QString path = QDir(folder).filePath(
        QStringLiteral("colour%1-%2x%3.mp4").arg(int(colour)).arg(shape.width()).arg(shape.height()));
    return QFile::exists(path) || VxWriteTestVideo(path.toStdString(), media) ? path : QString();
}

struct SPlace {
    double scale = 1;
    double rotation = 0;
    QPointF at;
};

struct SClipCase {
    const char* what;
    EColour colour;
    QSize media;
    bool mainRow;
    SPlace place;
    // Scaled down from a picture covering the frame, as the crop's fill does.
    bool covering = false;
    // Keyframed: the place at the early keyframe, this one at the late one.
    bool keyframed = false;
    SPlace later {};
};

// Apart from each other in time, whole inside their master's frame.
const SClipCase kWideCases[] = {
    { "picture in picture right of the centre", EColour::Red, QSize(640, 360), false, { 0.35, 0, QPointF(381, 0) } },
    { "portrait clip upper left", EColour::Green, QSize(360, 640), false, { 0.5, 0, QPointF(-420, 150) } },
    { "turned square low in the middle", EColour::Blue, QSize(360, 360), false, { 0.3, 30, QPointF(0, -200) } },
    { "covering portrait clip scaled down", EColour::Cyan, QSize(360, 640), false, { 0.2, 0, QPointF(-500, 0) }, true },
    { "keyframed 4:3 clip moving across", EColour::Yellow, QSize(480, 360), false, { 0.25, 0, QPointF(-450, -220) },
        false, true, { 0.35, 10, QPointF(350, -180) } },
    { "main-row clip moved and scaled", EColour::Magenta, QSize(640, 360), true, { 0.7, 0, QPointF(150, -80) } },
    { "main-row portrait clip moved", EColour::Green, QSize(360, 640), true, { 0.8, 0, QPointF(-300, 0) } },
};
const SClipCase kTallCases[] = {
    { "picture in picture low right", EColour::Red, QSize(640, 360), false, { 0.4, 0, QPointF(150, -400) } },
    { "portrait clip upper left", EColour::Green, QSize(360, 640), false, { 0.3, 0, QPointF(-180, 350) } },
    { "turned square", EColour::Blue, QSize(360, 360), false, { 0.3, -20, QPointF(120, 420) } },
    { "keyframed wide clip moving down", EColour::Yellow, QSize(640, 360), false, { 0.5, 0, QPointF(0, 300) }, false,
        true, { 0.3, 0, QPointF(-150, -450) } },
    { "main-row clip moved and scaled", EColour::Magenta, QSize(360, 640), true, { 0.6, 0, QPointF(-100, 200) } },
};

class RatioClipPlacesTest : public PreviewTest {
protected:
    void TearDown() override
    {
        CTNEditPanelWidgetManager::getInstance()->setUseNeedleTime(false);
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(-1);
        PreviewTest::TearDown();
    }

    // The master: each case in its second, over a grey main-row clip unless it is a main-row clip
    // itself, a clip the user did not place after them.
    void makeMaster(QSize frame, const SClipCase* cases, std::size_t count)
    {
        const QString grey = colouredClip(folder.path(), EColour::Grey, QSize(640, 360));
        mainTimelineOf({});
        ASSERT_TRUE(timeline->changeVideoSize(std::uint32_t(frame.width()), std::uint32_t(frame.height()), 1));
        CTNTrack* mainTrack = timeline->getVideoTrackByIndex(1);
        CTNTrack* overlay = timeline->appendVideoTrack();
        ASSERT_TRUE(mainTrack && overlay);
        for (std::size_t i = 0; i < count; ++i) {
            const SClipCase& c = cases[i];
            const QString media = colouredClip(folder.path(), c.colour, c.media);
            ASSERT_NE(mainTrack->appendClip(c.mainRow ? media : grey, 0, kSpan), nullptr);
            CTNClip* clip = c.mainRow ? mainTrack->getClipByIndex(int(i))
                                      : overlay->addClip(media, std::int64_t(i) * kSpan, 0, kSpan, QString(), QString(),
                                          QString(), QString());
            ASSERT_NO_FATAL_FAILURE(place(qobject_cast<CTNVideoClip*>(clip), c));
        }
        const QString unplaced = colouredClip(folder.path(), EColour::Blue, QSize(360, 640));
        ASSERT_NE(mainTrack->appendClip(unplaced, 0, kSpan), nullptr);
        list->loadTimeline(nullptr, false);
        bridge()->saveRatioTimelineData(QStringLiteral("master"), timeline.data(), 0, {}, {});
    }

    static void place(CTNVideoClip* clip, const SClipCase& c)
    {
        ASSERT_NE(clip, nullptr);
        clip->setDisableAmbiguousCrop(true);
        CTNVideoClipFilter* property = clip->getPropertyVideoFx();
        ASSERT_NE(property, nullptr);
        if (c.covering) {
            property->setMenuVal("Fill Mode", 0);
            property->setFloatVal("Scan Value", 1);
        }
        const auto write = [&](const SPlace& p, std::int64_t time) {
            const std::pair<const char*, double> values[] = { { "Scale X", p.scale }, { "Scale Y", p.scale },
                { "Rotation", p.rotation }, { "Trans X", p.at.x() }, { "Trans Y", p.at.y() } };
            for (const auto& [name, value] : values) {
                if (time < 0)
                    property->setFloatVal(name, value);
                else
                    property->setFloatValAtTime(name, value, time);
            }
        };
        if (!c.keyframed) {
            write(c.place, -1);
            return;
        }
        write(c.place, kEarlyKeyframe);
        write(c.later, kLateKeyframe);
    }

    // The times a case is looked at, from its clip's start.
    static std::vector<std::int64_t> timesOf(const SClipCase& c)
    {
        if (c.keyframed)
            return { kEarlyKeyframe, kSpan / 2, kLateKeyframe };
        return { kSpan / 2 };
    }

    QImage pictureAt(std::int64_t time) const { return grabTimelinePatiently(*bridge(), timeline.data(), time); }

    CTNVideoClip* clipOf(const SClipCase& c, std::size_t index) const
    {
        CTNTrack* track = timeline->getVideoTrackByIndex(c.mainRow ? 1 : 2);
        if (!track)
            return nullptr;
        for (int position = 0; position < track->getClipCount(); ++position) {
            CTNClip* clip = track->getClipByIndex(position);
            if (clip->getInPoint() == std::int64_t(index) * kSpan)
                return qobject_cast<CTNVideoClip*>(clip);
        }
        return nullptr;
    }

    // The monitor's frame of the clip at the time, in the frame's pixels: its corners' box.
    QRectF monitorBox(CTNVideoClip* clip, std::int64_t clipTime, QSize frame) const
    {
        CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
        relay->setObjectStart(clip->getInPoint());
        relay->setUseNeedleTime(true);
        CTNTimelineWidgetManager::getInstance()->m_needleTime = (clip->getInPoint() + clipTime) / 1000;
        const CFitMapping mapping(frame, frame);
        const std::optional<TNCanvasGeometry::SClipFrame> shown
            = TNCanvasGeometry::getClipFrame(clip, timeline.data(), mapping);
        relay->setUseNeedleTime(false);
        if (!shown)
            return QRectF();
        QTransform turn;
        turn.translate(shown->centre.x(), shown->centre.y());
        turn.rotate(-shown->rotation);
        const QRectF upright(QPointF(-shown->size.width() / 2, -shown->size.height() / 2), shown->size);
        return turn.mapRect(upright);
    }

    static void expectWholeIn(const std::vector<QRect>& boxes, QSize frame)
    {
        for (const QRect& box : boxes) {
            ASSERT_GT(box.width(), 20) << "the master shows every case";
            ASSERT_TRUE(QRect(QPoint(0, 0), frame).contains(box)) << "whole inside the master";
        }
    }

    // Each case of the timeline, now of the frame `to`, as the engine draws it and the monitor frames
    // it: where the master's frame fitted into this one puts it, whole; the clip nobody placed as
    // the engine fits its picture.
    void expectPlacedAsFitted(const SClipCase* cases, std::size_t count, const std::vector<QRect>& made, QSize from,
        QSize to, const std::string& shot) const;

    // Every case of the master as the engine draws it, at each of its times.
    std::vector<QRect> drawnBoxes(const SClipCase* cases, std::size_t count) const
    {
        std::vector<QRect> boxes;
        for (std::size_t i = 0; i < count; ++i)
            for (const std::int64_t time : timesOf(cases[i]))
                boxes.push_back(boxOf(pictureAt(std::int64_t(i) * kSpan + time), cases[i].colour));
        return boxes;
    }
};

::testing::AssertionResult near(const QRectF& shown, const QRectF& expected, double pixels)
{
    const bool close = std::abs(shown.left() - expected.left()) <= pixels
        && std::abs(shown.right() - expected.right()) <= pixels && std::abs(shown.top() - expected.top()) <= pixels
        && std::abs(shown.bottom() - expected.bottom()) <= pixels;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << shown.left() << "," << shown.top() << " to " << shown.right()
                                         << "," << shown.bottom() << ", not " << expected.left() << ","
                                         << expected.top() << " to " << expected.right() << "," << expected.bottom();
}

// A drawn box (whole pixels) as the rectangle it covers.
QRectF covered(const QRect& box)
{
    return QRectF(box.left(), box.top(), box.width(), box.height());
}

QRectF fittedAboutTheCentre(const QRectF& box, QSize from, QSize to)
{
    const double fit = std::min(double(to.width()) / from.width(), double(to.height()) / from.height());
    const QPointF centre = box.center() - QPointF(from.width() / 2.0, from.height() / 2.0);
    const QSizeF size = box.size() * fit;
    return QRectF(QPointF(to.width() / 2.0 + fit * centre.x(), to.height() / 2.0 + fit * centre.y())
            - QPointF(size.width() / 2, size.height() / 2),
        size);
}

void RatioClipPlacesTest::expectPlacedAsFitted(const SClipCase* cases, std::size_t count,
    const std::vector<QRect>& made, QSize from, QSize to, const std::string& shot) const
{
    std::size_t look = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const SClipCase& c = cases[i];
        SCOPED_TRACE(c.what);
        CTNVideoClip* clip = clipOf(c, i);
        ASSERT_NE(clip, nullptr);
        for (const std::int64_t time : timesOf(c)) {
            SCOPED_TRACE(time);
            const QImage frame = pictureAt(std::int64_t(i) * kSpan + time);
            ASSERT_EQ(frame.size(), to);
            const QRect drawn = boxOf(frame, c.colour);
            const QRectF expected = fittedAboutTheCentre(covered(made[look++]), from, to);
            EXPECT_TRUE(near(covered(drawn), expected, 3)) << "the engine draws it";
            EXPECT_TRUE(QRect(QPoint(0, 0), to).contains(drawn)) << "whole inside the frame";
            // The monitor frames a clip's picture by its fit into the frame alone.
            if (!c.covering)
                EXPECT_TRUE(near(monitorBox(clip, time, to), covered(drawn), 3))
                    << "the monitor frames what the engine draws";
            if (time == timesOf(c).front())
                VxSaveScreenshot(frame, "RatioClipPlacesTest." + shot + "-" + std::to_string(i));
        }
    }
    const QRect unplaced = boxOf(pictureAt(std::int64_t(count) * kSpan + kSpan / 2), EColour::Blue);
    const QSizeF fitted = QSizeF(360, 640).scaled(QSizeF(to), Qt::KeepAspectRatio);
    EXPECT_NEAR(unplaced.width(), fitted.width(), 3) << "the unplaced main-row clip";
    EXPECT_NEAR(unplaced.height(), fitted.height(), 3) << "the unplaced main-row clip";
}

TEST_F(RatioClipPlacesTest, EveryPlacedClipKeepsItsSizeAndPlaceInTheFittedMasterFrame)
{
    const struct {
        const char* what;
        QSize frame;
        const SClipCase* cases;
        std::size_t count;
    } masters[] = {
        { "16:9 master", QSize(1280, 720), kWideCases, std::size(kWideCases) },
        { "9:16 master", QSize(720, 1280), kTallCases, std::size(kTallCases) },
    };
    for (const auto& master : masters) {
        SCOPED_TRACE(master.what);
        makeMaster(master.frame, master.cases, master.count);
        const std::vector<QRect> made = drawnBoxes(master.cases, master.count);
        ASSERT_NO_FATAL_FAILURE(expectWholeIn(made, master.frame));
        for (const STNAspectRatio& ratio : aspectRatios()) {
            SCOPED_TRACE(ratio.name);
            timeline = bridge()->switchRatioTimeline(QStringLiteral("master"));
            ASSERT_TRUE(timeline);
            ASSERT_TRUE(
                timeline->changeVideoSize(std::uint32_t(ratio.size.width()), std::uint32_t(ratio.size.height()), 1));
            expectPlacedAsFitted(master.cases, master.count, made, master.frame, ratio.size,
                std::string(master.frame.width() > 1000 ? "wide-" : "tall-") + ratio.name);
        }

        // Back in the master's ratio, as a switch back loads it.
        timeline = bridge()->switchRatioTimeline(QStringLiteral("master"));
        ASSERT_TRUE(timeline);
        const std::vector<QRect> back = drawnBoxes(master.cases, master.count);
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_TRUE(near(covered(back[i]), covered(made[i]), 1)) << "back in the master: case " << i;
        bridge()->clearRatioTimelineData();
        bridge()->releaseMainTimeline();
        timeline.reset();
    }
}

// A draft of its first clip's shape, 16:10, takes the nearest ratio's frame when it is made a
// template: its clips go there as a ratio switch takes them.
TEST_F(RatioClipPlacesTest, ADraftFittedToTheNearestRatioForATemplateTakesItsClipsAlong)
{
    const QSize own(1280, 800);
    makeMaster(own, kWideCases, std::size(kWideCases));
    const std::vector<QRect> made = drawnBoxes(kWideCases, std::size(kWideCases));
    ASSERT_NO_FATAL_FAILURE(expectWholeIn(made, own));
    EXPECT_EQ(bridge()->getTimelineRatioType(false, true), 1);
    const QSize wide(int(timeline->getVideoResolution().width), int(timeline->getVideoResolution().height));
    ASSERT_EQ(wide, QSize(1280, 720));
    expectPlacedAsFitted(kWideCases, std::size(kWideCases), made, own, wide, "16by10-to-16v9");
}

// Three hundred placed clips over the main row, of three files, each with its own place: every one
// takes its place in the new frame, the files probed once each.
TEST_F(RatioClipPlacesTest, HundredsOfClipsAllTakeTheirPlacesInTheNewFrame)
{
    constexpr int kClips = 300;
    constexpr std::int64_t kShort = 100000;
    mainTimelineOf({});
    CTNTrack* overlay = timeline->appendVideoTrack();
    ASSERT_NE(overlay, nullptr);
    const QString media[] = { colouredClip(folder.path(), EColour::Red, QSize(640, 360)),
        colouredClip(folder.path(), EColour::Green, QSize(360, 640)),
        colouredClip(folder.path(), EColour::Blue, QSize(360, 360)) };
    std::vector<SPlace> places;
    for (int i = 0; i < kClips; ++i) {
        const SPlace own { 0.2 + 0.001 * i, double(i % 90), QPointF(i - 150, 150 - i) };
        auto* clip = qobject_cast<CTNVideoClip*>(overlay->addClip(
            media[i % 3], std::int64_t(i) * kShort, 0, kShort, QString(), QString(), QString(), QString()));
        ASSERT_NE(clip, nullptr) << i;
        ASSERT_NO_FATAL_FAILURE(place(clip, SClipCase { "", EColour::Red, QSize(), false, own }));
        places.push_back(own);
    }
    ASSERT_EQ(overlay->getClipCount(), kClips);
    ASSERT_TRUE(timeline->changeVideoSize(720, 1280, 1));
    const double fit = 720.0 / 1280;
    for (int i = 0; i < kClips; ++i) {
        auto* clip = qobject_cast<CTNVideoClip*>(overlay->getClipByIndex(i));
        ASSERT_NE(clip, nullptr) << i;
        CTNVideoClipFilter* property = clip->getPropertyVideoFx();
        // The file's picture fitted anew: 16:9 by the fit itself, the others by more.
        const double refit = i % 3 == 0 ? fit : i % 3 == 1 ? 2.0 / (720.0 / 640) : 1.0;
        EXPECT_NEAR(property->getFloatVal("Trans X"), fit * places[std::size_t(i)].at.x(), 1e-3) << i;
        EXPECT_NEAR(property->getFloatVal("Trans Y"), fit * places[std::size_t(i)].at.y(), 1e-3) << i;
        EXPECT_NEAR(property->getFloatVal("Scale X"), places[std::size_t(i)].scale * fit / refit, 1e-5) << i;
        EXPECT_NEAR(property->getFloatVal("Rotation"), places[std::size_t(i)].rotation, 1e-6) << i;
    }
}

} // namespace
