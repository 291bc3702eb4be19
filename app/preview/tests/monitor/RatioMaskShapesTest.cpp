// A clip's mask in every aspect ratio of a project: shaped on the monitor in the ratio it was made
// in, the master saved and each other ratio made from it as a ratio switch makes it, the engine's
// picture shows the same shape at the same size and place on the clip's picture, the monitor's mask
// item stands where the picture shows the mask, and the mask's values read back as they were typed.
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsMaskItem.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeline.h"
#include "CTNTrackListWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "PreviewTesting.h"
#include "TNRatioTable.h"
#include "VxTestMedia.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QFile>
#include <QGraphicsView>

#include <cstring>
#include <set>

namespace {

constexpr std::int64_t kRatioNeedle = 500000;
constexpr float kFeather = 200;

struct SMaskCase {
    const char* what;
    int type;
    // The description as the clip panel keeps it: parts of the picture's width and height, the
    // centre in half pictures, degrees.
    float width;
    float height;
    QPointF centre;
    float rotation;
    float rounding;
    float feather;
    bool inverse;
};

// Round, star and heart are given as squares on a 16:9 picture: 0.225 of its width is 0.4 of its
// height.
const SMaskCase kMasks[] = {
    { "round", CTNGraphicsMaskItem::Ellipse, 0.225f, 0.4f, QPointF(), 0, 0, kFeather, false },
    { "turned ellipse off the centre", CTNGraphicsMaskItem::Ellipse, 0.3f, 0.25f, QPointF(0.3, -0.2), 30, 0, kFeather,
        false },
    { "inverted round", CTNGraphicsMaskItem::Ellipse, 0.225f, 0.4f, QPointF(-0.2, 0.1), 0, 0, kFeather, true },
    { "turned rounded rectangle", CTNGraphicsMaskItem::Rectangle, 0.3f, 0.5f, QPointF(0.1, 0.2), 20, 10, kFeather,
        false },
    { "star", CTNGraphicsMaskItem::Star, 0.225f, 0.4f, QPointF(-0.3, 0), 0, 0, kFeather, false },
    { "heart", CTNGraphicsMaskItem::Heart, 0.225f, 0.4f, QPointF(0, -0.2), 0, 0, kFeather, false },
    { "turned line", CTNGraphicsMaskItem::Line, 0.3f, 0.3f, QPointF(0.2, 0.1), 30, 0, kFeather, false },
    // The engine widens a mirror's band by its feather in the frame's own units, not the band's:
    // in another frame the same feather is softer or harder on the picture.
    { "mirror", CTNGraphicsMaskItem::Mirror, 0.3f, 0.3f, QPointF(0, 0.2), 0, 0, 0, false },
    { "turned mirror", CTNGraphicsMaskItem::Mirror, 0.3f, 0.3f, QPointF(0.1, 0), 45, 0, 0, false },
};

// The lit part of the clip's picture in a frame, in parts of the picture: its bounding box and its
// area.
struct SShapeOnPicture {
    QRectF box;
    double area = 0;
    int lit = 0;
};

QRectF pictureIn(const QImage& frame, const QSize& media)
{
    const QSizeF picture = QSizeF(media).scaled(frame.size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((frame.width() - picture.width()) / 2, (frame.height() - picture.height()) / 2), picture);
}

SShapeOnPicture shapeOnPicture(const QImage& frame, const QSize& media)
{
    SShapeOnPicture shape;
    const QRectF picture = pictureIn(frame, media);
    const QRect pixels = picture.toAlignedRect().intersected(frame.rect());
    QRect lit;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (qGray(frame.pixel(x, y)) > 128) {
                lit |= QRect(x, y, 1, 1);
                ++shape.lit;
            }
    const auto part = [&](double x, double y) {
        return QPointF((x - picture.left()) / picture.width(), (y - picture.top()) / picture.height());
    };
    shape.box = QRectF(part(lit.left(), lit.top()), part(lit.right() + 1, lit.bottom() + 1));
    shape.area = shape.lit / (picture.width() * picture.height());
    return shape;
}

std::string describe(const SShapeOnPicture& s)
{
    return "box " + std::to_string(s.box.left()) + "," + std::to_string(s.box.top()) + " to "
        + std::to_string(s.box.right()) + "," + std::to_string(s.box.bottom()) + ", area " + std::to_string(s.area);
}

// Alike within three pixels of the smaller picture on every edge, and within what those pixels
// make of the area along the shape's outline.
::testing::AssertionResult sameShape(const SShapeOnPicture& made, const SShapeOnPicture& shown, double pixel)
{
    const double edge = 3 * pixel;
    const bool edges = std::abs(made.box.left() - shown.box.left()) <= edge
        && std::abs(made.box.right() - shown.box.right()) <= edge && std::abs(made.box.top() - shown.box.top()) <= edge
        && std::abs(made.box.bottom() - shown.box.bottom()) <= edge;
    const double outline = 2 * (made.box.width() + made.box.height());
    const bool area = std::abs(made.area - shown.area) <= 1.5 * pixel * outline + 0.002;
    if (edges && area && shown.lit > 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "made: " << describe(made) << "; shown: " << describe(shown);
}

// Made once per test.
QString whiteClip(const QString& folder, QSize shape)
{
    STestVideoSpec media;
    media.width = shape.width();
    media.height = shape.height();
    media.frameCount = 25;
    // Full white in the limited range of the stream.
    media.paint = [](AVFrame* picture, int) {
        for (int y = 0; y < picture->height; ++y)
            std::memset(picture->data[0] + y * picture->linesize[0], 235, std::size_t(picture->width));
    };
    const QString path
        = QDir(folder).filePath(QStringLiteral("white-%1x%2.mp4").arg(shape.width()).arg(shape.height()));
    return QFile::exists(path) || VxWriteTestVideo(path.toStdString(), media) ? path : QString();
}

class RatioMaskShapesTest : public PreviewTest {
protected:
    void TearDown() override
    {
        CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
        relay->disconnect();
        relay->setMaskTabShown(false);
        panel.reset();
        PreviewTest::TearDown();
    }

    // The master: the clip alone on the main track of a timeline of the ratio's size, shown in the
    // monitor with its mask tab on; the clip panel's answer to the monitor's region is written into
    // the clip's user mask as the panel writes it.
    void showMaster(QSize media, QSize frame)
    {
        clipShape = media;
        mainTimelineOf({ whiteClip(folder.path(), media) }, 2 * kRatioNeedle);
        ASSERT_TRUE(timeline->changeVideoSize(std::uint32_t(frame.width()), std::uint32_t(frame.height()), 1));
        mapping = std::make_unique<CFitMapping>(QSize(640, 480), frame);
        panel = showOffscreenMonitor(*mapping, kRatioNeedle);
        CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
        relay->setMaskTabShown(true);
        QObject::connect(relay, &CTNEditPanelWidgetManager::signalChangeMask, relay,
            [](CTNFilter* fx, CVxMaskGeneratorRegionInfo* region, float feather, bool) {
                fx->setBoolVal("Keep RGB", true);
                fx->setStringVal("Coordinate System", QStringLiteral("ndc"));
                fx->setFloatVal("Feather Width", feather);
                fx->setArbDataVal("Region Info", region);
            });
    }

    CTNVideoClip* mainClip() const
    {
        CTNVideoTrack* track = bridge()->getMainTimeline()->getVideoTrackByIndex(1);
        return track ? qobject_cast<CTNVideoClip*>(track->getClipByIndex(0)) : nullptr;
    }

    // The monitor's mask item made from the description, which writes the region.
    void maskAsTheMonitorShapesIt(const SMaskCase& mask)
    {
        CTNClipData* view = mainClipView();
        ASSERT_NE(view, nullptr);
        CTNVideoClip* clip = mainClip();
        clip->setAttachment(QStringLiteral("mask"), QString::number(mask.type));
        CTNVideoClipFilter* fx = CTNEngineManager::getOrCreateUserMaskFilter(clip);
        ASSERT_NE(fx, nullptr);
        STNMaskInfo desc = STNMaskInfo::fresh(mask.type);
        desc.width = mask.width;
        desc.height = mask.height;
        desc.centre = mask.centre;
        desc.rotation = mask.rotation;
        desc.roundRadius = mask.rounding;
        desc.setFeather(mask.feather);
        fx->setMaskInfo(desc);
        fx->setFloatVal("Feather Width", mask.feather);
        fx->setBoolVal("Inverse Region", mask.inverse);
        panel->onClipMaskChangebyEditPanel(mask.type, true);
        panel->updateGraphicsItem(view, true);
        ASSERT_NE(qobject_cast<CTNGraphicsMaskItem*>(panel->graphicsItem()), nullptr);
    }

    QImage frameAtNeedle() const
    {
        QImage frame;
        VxPumpUntil([&] {
            frame = bridge()->grabImageFromTimeline(bridge()->getMainTimeline().data(), kRatioNeedle, 1, 1, 0);
            return !frame.isNull();
        });
        return frame;
    }

    // The monitor and the rows let the master go, which the draft keeps as its 16:9 document.
    void saveMaster()
    {
        panel.reset();
        list->loadTimeline(nullptr, false);
        bridge()->saveRatioTimelineData(QStringLiteral("16v9"), timeline.data(), 2 * kRatioNeedle, {}, {});
    }

    // The master read back and given the ratio's size, as a switch to a ratio not saved yet does.
    void makeRatioFromMaster(QSize frame)
    {
        timeline = bridge()->switchRatioTimeline(QStringLiteral("16v9"));
        ASSERT_TRUE(timeline);
        ASSERT_TRUE(timeline->changeVideoSize(std::uint32_t(frame.width()), std::uint32_t(frame.height()), 1));
    }

    // One pixel of the smaller of the two pictures, in parts of the picture's shorter side.
    double pixelOf(QSize frame) const
    {
        const QSizeF picture = QSizeF(clipShape).scaled(frame, Qt::KeepAspectRatio);
        return 1.0 / std::min(picture.width(), picture.height());
    }

    QSize clipShape;
    std::unique_ptr<CFitMapping> mapping;
    std::unique_ptr<CTNPlayerPanel> panel;
};

// Each kind of mask made on a 16:9 clip in 16:9, and one of each region type made on a 16:9 clip in
// 9:16 and on a portrait clip in 16:9, keeps its shape on the picture in every ratio the ratio box
// offers.
TEST_F(RatioMaskShapesTest, EveryMaskKeepsItsShapeOnThePictureInEveryRatio)
{
    const struct {
        const char* what;
        QSize media;
        QSize frame;
        bool everyKind;
    } masters[] = {
        { "16:9 clip made in 16:9", QSize(1280, 720), QSize(1280, 720), true },
        { "16:9 clip made in 9:16", QSize(1280, 720), QSize(720, 1280), false },
        { "portrait clip made in 16:9", QSize(720, 1280), QSize(1280, 720), false },
    };
    // Beside the 16:9 master, one kind of each region type.
    const std::set<std::string> oneOfEachType { "round", "turned rounded rectangle", "turned line", "turned mirror" };
    for (const auto& master : masters) {
        for (const SMaskCase& mask : kMasks) {
            if (!master.everyKind && !oneOfEachType.count(mask.what))
                continue;
            SCOPED_TRACE(std::string(master.what) + ", " + mask.what);
            showMaster(master.media, master.frame);
            maskAsTheMonitorShapesIt(mask);
            const SShapeOnPicture made = shapeOnPicture(frameAtNeedle(), clipShape);
            ASSERT_GT(made.lit, 0);
            saveMaster();
            for (const STNAspectRatio& ratio : aspectRatios()) {
                SCOPED_TRACE(ratio.name);
                makeRatioFromMaster(ratio.size);
                const QImage shown = frameAtNeedle();
                ASSERT_EQ(shown.size(), ratio.size);
                EXPECT_TRUE(sameShape(
                    made, shapeOnPicture(shown, clipShape), std::max(pixelOf(ratio.size), pixelOf(master.frame))));
            }
            bridge()->clearRatioTimelineData();
            bridge()->releaseMainTimeline();
            timeline.reset();
        }
    }
}

// The 9:16 copy of a round, feathered, turned and inverted mask: the monitor's mask item over the
// picture stands where the engine draws the mask, the clip panel's values read back as typed, and
// the region the copy saves is the one the picture shows; a copy an earlier version saved opens as
// it was.
TEST_F(RatioMaskShapesTest, TheCopyShowsTheMaskWhereTheMonitorPlacesItWithItsValues)
{
    showMaster(QSize(1280, 720), QSize(1280, 720));
    const SMaskCase round { "round", CTNGraphicsMaskItem::Ellipse, 0.225f, 0.4f, QPointF(0.25, 0.25), 0, 0, kFeather,
        true };
    maskAsTheMonitorShapesIt(round);
    CTNVideoClipFilter* fx = CTNEngineManager::getUserMaskFilter(mainClip());
    STNMaskInfo typed = fx->getMaskInfo();
    typed.rotation = 15;
    fx->setMaskInfo(typed);
    saveMaster();

    const QSize portrait(720, 1280);
    makeRatioFromMaster(portrait);
    // The copy as the draft keeps it, read back as a switch to it reads it.
    bridge()->saveRatioTimelineData(QStringLiteral("9v16"), timeline.data(), 2 * kRatioNeedle, {}, {});
    timeline = bridge()->switchRatioTimeline(QStringLiteral("9v16"));
    ASSERT_TRUE(timeline);
    list->loadTimeline(timeline.data(), false);
    CTNVideoClipFilter* copied = CTNEngineManager::getUserMaskFilter(mainClip());
    ASSERT_NE(copied, nullptr);
    const STNMaskInfo read = copied->getMaskInfo();
    EXPECT_EQ(read.type, CTNGraphicsMaskItem::Ellipse);
    EXPECT_FLOAT_EQ(read.width, 0.225f);
    EXPECT_FLOAT_EQ(read.height, 0.4f);
    EXPECT_FLOAT_EQ(read.rotation, 15);
    EXPECT_FLOAT_EQ(read.feather(), kFeather) << "the clip panel shows a tenth of it";
    EXPECT_FLOAT_EQ(float(copied->getFloatVal("Feather Width")), kFeather);
    EXPECT_TRUE(copied->getBoolVal("Inverse Region"));

    // Inverted: the dark ellipse inside the lit picture is the mask.
    const QImage shown = frameAtNeedle();
    QImage outside = shown;
    outside.invertPixels(QImage::InvertRgb);
    const QRectF picture = pictureIn(shown, QSize(1280, 720));
    const SShapeOnPicture dark = shapeOnPicture(outside, QSize(1280, 720));
    const QRectF darkInFrame(picture.left() + dark.box.left() * picture.width(),
        picture.top() + dark.box.top() * picture.height(), dark.box.width() * picture.width(),
        dark.box.height() * picture.height());
    EXPECT_NEAR(darkInFrame.width(), darkInFrame.height(), 3) << "a circle stays a circle";
    EXPECT_NEAR(darkInFrame.width(), 0.225 * picture.width(), 3);

    CTNEditPanelWidgetManager::getInstance()->setMaskTabShown(true);
    mapping = std::make_unique<CFitMapping>(QSize(640, 480), portrait);
    panel = showOffscreenMonitor(*mapping, kRatioNeedle);
    panel->onClipMaskChangebyEditPanel(CTNGraphicsMaskItem::Ellipse, false);
    panel->updateGraphicsItem(mainClipView(), false);
    auto* item = qobject_cast<CTNGraphicsMaskItem*>(panel->graphicsItem());
    ASSERT_NE(item, nullptr);
    // The item on the view, in the frame's pixels.
    const double frameToView = 480.0 / portrait.height();
    const QPointF centre = mapping->viewToCanvas(item->scenePos());
    EXPECT_NEAR(item->size().width() / frameToView, darkInFrame.width(), 4);
    EXPECT_NEAR(item->size().height() / frameToView, darkInFrame.height(), 4);
    EXPECT_NEAR(portrait.width() / 2.0 + centre.x(), darkInFrame.center().x(), 3);
    EXPECT_NEAR(portrait.height() / 2.0 - centre.y(), darkInFrame.center().y(), 3);
    VxSaveScreenshot(shown, "RatioMaskShapesTest.portrait-copy");

    // A 9:16 copy that an earlier version made kept the master's region as it was, fractions of the
    // 16:9 frame. Nothing in the document tells such a region from one of the 9:16 frame, so it
    // opens as it was saved: reading a copy changes none of its regions (an edit of the mask writes
    // it anew).
    panel.reset();
    list->loadTimeline(nullptr, false);
    QByteArray earlier = bridge()->getRatioTimelineData().value(QStringLiteral("16v9")).projectXml;
    ASSERT_TRUE(earlier.contains("resWidth=\"1280\" resHeight=\"720\""));
    earlier.replace("resWidth=\"1280\" resHeight=\"720\"", "resWidth=\"720\" resHeight=\"1280\"");
    timeline = bridge()->createAspectRatioTimelineByData(QStringLiteral("9v16"), earlier);
    ASSERT_TRUE(timeline);
    CTNVideoTrack* track = timeline->getVideoTrackByIndex(1);
    CTNVideoClipFilter* old
        = track ? CTNEngineManager::getUserMaskFilter(qobject_cast<CTNVideoClip*>(track->getClipByIndex(0))) : nullptr;
    ASSERT_NE(old, nullptr);
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> kept
        = CTNEngineManager::getMaskRegionInfo(QStringLiteral("Region Info"), old, -1);
    ASSERT_TRUE(kept && kept->regions().size() == 1);
    EXPECT_FLOAT_EQ(kept->regions()[0].ellipse.a, 0.225f);
    EXPECT_FLOAT_EQ(kept->regions()[0].ellipse.b, 0.4f);
    EXPECT_TRUE(bridge()->destroyVxsTimeline(timeline.data()));
    timeline.reset();
}

} // namespace
