// New captions, compound captions and stickers in every ratio of the ratio box, made as the
// editor's rows make them from the material browser's tiles, and speech to caption's captions:
// each is as large as the same item made in 16:9 and fitted into the frame at its centre, and whole
// inside the frame, in its stored geometry and as the engine draws it; in 16:9 each is made as
// before, and read back from a draft as they were saved. A caption whose style has a file of its own
// for 9:16 is drawn there as that file draws it. The browser's preview of a material shows it at the
// size of the item it adds.
#include "BridgeTesting.h"
#include "CTNBrowserSignalStation.h"
#include "CTNClipData.h"
#include "CTNCmdIdentifyCaption.h"
#include "CTNEngineManager.h"
#include "CTNSpeechCaptionRows.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackWidget.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxStreamingContext.h"
#include "CanvasPlacements.h"
#include "ITNPreviewTile.h"
#include "ModelTesting.h"
#include "PreviewTesting.h"
#include "STNGraphicsItemInfo.h"
#include "TNItemWrappers.h"
#include "TNMaterialPreview.h"
#include "TNNewItemFit.h"
#include "TNRatioTable.h"

#include <QListWidget>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each item has two seconds of the timeline to itself; its picture is taken in the middle.
constexpr std::int64_t kSpanMs = 2000;
constexpr float kSpeechScale = 0.4f;
const char kWideStyleId[] = "6B1B2C3D-0000-4E5F-8A9B-0123456789AB";
const char kTallStyleId[] = "6C1B2C3D-0000-4E5F-8A9B-0123456789AB";
const char kWordartId[] = "6D1B2C3D-0000-4E5F-8A9B-0123456789AB";

struct SNewItem {
    const char* what;
    int viewKind;
    int placementKind;
    QString material;
};

struct SMadeItem {
    CTNTimelineObj* item = nullptr;
    QPolygonF placement;
    QImage picture;
};

std::vector<QImage> picturesOf(const std::vector<SMadeItem>& made)
{
    std::vector<QImage> pictures;
    for (const SMadeItem& item : made)
        pictures.push_back(item.picture);
    return pictures;
}

// The item's scale as its panel shows it.
float scaleOf(CTNTimelineObj* item)
{
    if (auto* caption = qobject_cast<CTNTimelineCaption*>(item))
        return caption->getScaleX();
    if (auto* compound = qobject_cast<CTNTimelineCompoundCaption*>(item))
        return compound->getScaleX();
    if (auto* sticker = qobject_cast<CTNTimelineSticker*>(item))
        return sticker->getScale();
    return 0;
}

// What the picture draws lies inside the monitor's frame of it, within a few pixels, and fills
// most of its width.
void expectDrawnInside(const QImage& picture, const QRectF& frame)
{
    QRect lit;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (drawn(picture.pixel(x, y)))
                lit |= QRect(x, y, 1, 1);
    const QRectF around = frame.adjusted(-6, -6, 6, 6);
    EXPECT_TRUE(around.contains(QRectF(lit)))
        << "drawn within " << lit.x() << "," << lit.y() << " " << lit.width() << "x" << lit.height() << ", framed at "
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_GT(lit.width(), 0.5 * frame.width()) << "the frame is as large as what it frames";
}

class CMaterialTile : public QWidget, public ITNPreviewTile {
public:
    CMaterialTile(TNItemType type, const QString& packageFile)
    {
        m_info.type = type;
        m_info.fileName = QStringLiteral("New words");
        m_info.filePath = packageFile;
    }
    STNAssetItemInfo getItemInfo() const override { return m_info; }
    void setPreviewStart(std::int64_t) override { }

private:
    STNAssetItemInfo m_info;
};

class NewItemSizesTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        wideStyle = writeCaptionStyle(packages.path(), kWideStyleId, false);
        tallStyle = writeCaptionStyle(packages.path(), kTallStyleId, true);
        wordart = writeMaterialPackage(packages.path(), QLatin1String(kWordartId), 9);
        sticker = writeMaterialPackage(packages.path(), QLatin1String(kTestStickerId), 3);
        compound = writeMaterialPackage(packages.path(), QLatin1String(kTestCompoundCaptionId), 7);
        ASSERT_FALSE(
            wideStyle.isEmpty() || tallStyle.isEmpty() || wordart.isEmpty() || sticker.isEmpty() || compound.isEmpty());
        speechRows = std::make_unique<CTNSpeechCaptionRows>(list.get());
    }

    // A fresh main timeline of the frame's size, its rows with a caption row and a sticker row.
    void startIn(QSize frame)
    {
        if (timeline) {
            bridge()->clearRatioTimelineData();
            bridge()->releaseMainTimeline();
            timeline.reset();
        }
        mainTimelineOf({});
        if (!packagesInstalled)
            packagesInstalled = installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath());
        ASSERT_TRUE(packagesInstalled);
        ASSERT_TRUE(timeline->changeVideoSize(std::uint32_t(frame.width()), std::uint32_t(frame.height()), 1));
        captionRow = list->insertTrackRow(1, CTNTrackWidget::kCaptionRow);
        stickerRow = list->insertTrackRow(1, CTNTrackWidget::kStickerRow);
    }

    // Made by the row from a material's view, at the span of the index.
    CTNTimelineObj* addAsTheRowsDo(const SNewItem& kind, int index)
    {
        CTNTrackWidget* row = kind.viewKind == STNClipViewFields::kSticker ? stickerRow : captionRow;
        return TimelineEditorTest::addAsTheRowsDo(*row, kind.viewKind, kind.material, index * kSpanMs, kSpanMs);
    }

    // Speech to caption over a 16:9 picture fitted into the frame, at the span of the index.
    CTNTimelineObj* addAsSpeechDoes(int index, QSize frame)
    {
        SSpeechCaption record;
        record.text = QStringLiteral("New words");
        record.start = int(index * kSpanMs);
        record.duration = int(kSpanMs);
        const int pictureHeight = int(720 * wideFit(frame));
        if (!execute(QSharedPointer<CTNCommand>(new CTNCmdIdentifyCaption(
                list.get(), list.get(), speechRows.get(), { record }, {}, false, pictureHeight))))
            return nullptr;
        return itemAt(ClipTypeCaption, index * kSpanMs * 1000);
    }

    // The timeline's first item of the kind over the time.
    CTNTimelineObj* itemAt(int kind, std::int64_t time) const
    {
        if (kind == ClipTypeCompoundCaption) {
            QList<CTNTimelineCompoundCaption*> found;
            timeline->getCompoundCaptionsByPosition(time, found);
            return found.value(0);
        }
        if (kind == ClipTypeSticker) {
            QList<CTNTimelineSticker*> found;
            timeline->getAnimatedStickersByPosition(time, found);
            return found.value(0);
        }
        QList<CTNTimelineCaption*> found;
        timeline->getCaptionByPosition(time, found);
        return found.value(0);
    }

    QImage pictureAt(std::int64_t ms) const { return grabTimelinePatiently(*bridge(), timeline.data(), ms * 1000); }

    // Every kind of the table and a speech caption after them, each with its corners and picture.
    std::vector<SMadeItem> makeEach(const std::vector<SNewItem>& kinds, QSize frame)
    {
        startIn(frame);
        std::vector<SMadeItem> made(kinds.size() + 1);
        for (std::size_t i = 0; i < kinds.size(); ++i)
            made[i].item = addAsTheRowsDo(kinds[i], int(i));
        made.back().item = addAsSpeechDoes(int(kinds.size()), frame);
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (!made[i].item)
                continue;
            const int kind = i < kinds.size() ? kinds[i].placementKind : int(ClipTypeCaption);
            made[i].placement = placementOf(kind, made[i].item);
            made[i].picture = pictureAt(std::int64_t(i) * kSpanMs + kSpanMs / 2);
        }
        return made;
    }

    std::vector<SNewItem> kinds() const
    {
        return {
            { "default caption", STNClipViewFields::kFirstCaption, ClipTypeCaption, QString() },
            { "wordart caption", STNClipViewFields::kFirstCaption + 1, ClipTypeCaption, wordart },
            { "caption of a style", STNClipViewFields::kLastCaption, ClipTypeCaption, wideStyle },
            { "compound caption", STNClipViewFields::kCompoundCaption, ClipTypeCompoundCaption, compound },
            { "sticker", STNClipViewFields::kSticker, ClipTypeSticker, sticker },
        };
    }

    QTemporaryDir packages;
    QString wideStyle;
    QString tallStyle;
    QString wordart;
    QString sticker;
    QString compound;
    bool packagesInstalled = false;
    std::unique_ptr<CTNSpeechCaptionRows> speechRows;
    CTNTrackWidget* captionRow = nullptr;
    CTNTrackWidget* stickerRow = nullptr;
};

TEST_F(NewItemSizesTest, ANewItemIsAsLargeAsOneMadeIn16by9AndFittedIntoTheFrame)
{
    const std::vector<SNewItem> table = kinds();
    const auto nameOf = [&](std::size_t i) { return i < table.size() ? table[i].what : "speech caption"; };
    const std::vector<SMadeItem> wide = makeEach(table, QSize(1280, 720));
    for (std::size_t i = 0; i < wide.size(); ++i) {
        SCOPED_TRACE(nameOf(i));
        ASSERT_NE(wide[i].item, nullptr);
        ASSERT_TRUE(wholeIn(wide[i].placement, QSize(1280, 720)));
        EXPECT_EQ(scaleOf(wide[i].item), i < table.size() ? 1.0f : kSpeechScale) << "made in 16:9 as before";
    }
    for (const STNAspectRatio& ratio : aspectRatios()) {
        SCOPED_TRACE(ratio.name);
        const std::vector<SMadeItem> made = makeEach(table, ratio.size);
        const double fit = wideFit(ratio.size);
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(nameOf(i));
            ASSERT_NE(made[i].item, nullptr);
            EXPECT_TRUE(placedAt(made[i].placement, QTransform::fromScale(fit, fit).map(wide[i].placement)));
            EXPECT_TRUE(wholeIn(made[i].placement, ratio.size));
            ASSERT_EQ(made[i].picture.size(), ratio.size);
            const QImage expected = fittedInto(wide[i].picture, ratio.size);
            EXPECT_LT(drawnApart(made[i].picture, expected), drawnPixels(expected) / 100)
                << "the engine draws it as the 16:9 one fitted into the frame";
        }
        VxSaveScreenshot(sideBySide(picturesOf(made)), std::string("NewItemSizesTest.") + ratio.name);
    }

    // A 9:16 draft's new items read back as they were saved: the reader fits none of them again.
    const QSize tall(720, 1280);
    const std::vector<SMadeItem> made = makeEach(table, tall);
    list->loadTimeline(nullptr, false);
    bridge()->saveRatioTimelineData(
        QStringLiteral("9v16"), timeline.data(), std::int64_t(made.size()) * kSpanMs * 1000, {}, {});
    timeline = bridge()->switchRatioTimeline(QStringLiteral("9v16"));
    ASSERT_TRUE(timeline);
    ASSERT_EQ(QSize(int(timeline->getVideoResolution().width), int(timeline->getVideoResolution().height)), tall);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(std::string("read back: ") + nameOf(i));
        const int kind = i < table.size() ? table[i].placementKind : int(ClipTypeCaption);
        CTNTimelineObj* read = itemAt(kind, std::int64_t(i) * kSpanMs * 1000);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(placedAt(placementOf(kind, read), made[i].placement));
    }
}

// In 9:16 a style's own 9:16 file draws the caption as its author made it for that shape, while a
// style of 16:9 alone is fitted as the 16:9 caption would be.
TEST_F(NewItemSizesTest, AStylesOwnTallFileDrawsTheCaptionAsItsAuthorMadeIt)
{
    const SNewItem styles[] = {
        { "style with a 9:16 file", STNClipViewFields::kLastCaption, ClipTypeCaption, tallStyle },
        { "style of 16:9 alone", STNClipViewFields::kLastCaption, ClipTypeCaption, wideStyle },
    };
    const QSize tall(720, 1280);
    startIn(tall);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(styles[i].what);
        auto* caption = qobject_cast<CTNTimelineCaption*>(addAsTheRowsDo(styles[i], i));
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(sdkOf(*caption), nullptr);
        const bool ownFile = i == 0;
        EXPECT_EQ(sdkOf(*caption)->styleInfo().sceneWidth, ownFile ? 720 : 1280);
        // The 16:9 scene covers the frame 1280 / 720 times as large as in 16:9.
        const float fitted = ownFile ? 1.0f : float(wideFit(tall) * 720 / 1280);
        EXPECT_NEAR(caption->getScaleX(), fitted, 1e-6);
        EXPECT_NEAR(caption->getScaleY(), fitted, 1e-6);
        EXPECT_TRUE(wholeIn(placementOf(ClipTypeCaption, caption), tall));
    }
}

// What the browser previews in a 9:16 frame is the 16:9 preview fitted into it, as the item the
// material adds.
TEST_F(NewItemSizesTest, ThePreviewOfAMaterialShowsTheSizeOfTheItemItAdds)
{
    const struct {
        const char* what;
        TNItemType type;
        QString package;
    } materials[] = {
        { "default caption", ITEM_DEFAULT_CAPTION, QString() },
        { "caption of a style", ITEM_CAPTION_STYLE, wideStyle },
        { "compound caption", ITEM_COMPOUND_CAPTION, compound },
        { "sticker", ITEM_STICKER, sticker },
    };
    QListWidget browserList;
    const auto previewed = [&](const auto& material) {
        CMaterialTile tile(material.type, material.package);
        previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &tile, &browserList);
        // The preview's own playback stops first, so that the grab does not meet it in the engine.
        bridge()->stop(0);
        const QImage picture = pictureAt(timeline->getPreviewStart() / 1000 + 1000);
        timeline->setPreviewMode(false);
        return picture;
    };
    std::vector<QImage> wide;
    startIn(QSize(1280, 720));
    for (const auto& material : materials)
        wide.push_back(previewed(material));
    const QSize tall(720, 1280);
    startIn(tall);
    for (std::size_t i = 0; i < std::size(materials); ++i) {
        SCOPED_TRACE(materials[i].what);
        const QImage shown = previewed(materials[i]);
        ASSERT_EQ(shown.size(), tall);
        ASSERT_GT(drawnPixels(wide[i]), 100) << "the 16:9 preview shows it";
        const QImage expected = fittedInto(wide[i], tall);
        EXPECT_LT(drawnApart(shown, expected), drawnPixels(expected) / 100);
        VxSaveScreenshot(shown, std::string("NewItemSizesTest.preview-9v16-") + materials[i].what);
    }
}

// A caption or sticker made with its scene letter-boxed or stretched into the frame, as a
// template's or a package's fill gives it, is as large as one of that fill made in 16:9 and fitted
// into the frame, as the engine draws it and as the monitor frames it.
TEST_F(NewItemSizesTest, ANewItemOfEveryFillIsAsLargeAsOneMadeIn16by9AndFitted)
{
    const char* const fills[] = { "Pan And Scan", "Letter Box", "Stretch" };
    const int kinds[] = { ClipTypeCaption, ClipTypeSticker };
    const auto make = [&](int kind, const char* fill, int index) -> CTNTimelineObj* {
        const std::int64_t inPoint = index * kSpanMs * 1000;
        const CVxString mode = CVxString::fromLatin1(fill);
        const SVxProjVideoSettings video = timeline->getVideoResolution();
        if (kind == ClipTypeCaption) {
            CTNTimelineCaption* caption
                = timeline->addCaption(QStringLiteral("New words"), inPoint, kSpanMs * 1000, false, QString());
            if (!caption)
                return nullptr;
            sdkOf(*caption)->captionEffect()->setMenuParam("Fill Mode", mode);
            sdkOf(*caption)->recomputeScaleFactor();
            TNNewItemFit::fitToFrame(*timeline, *caption);
            return caption;
        }
        CTNTimelineSticker* sticker = timeline->addAnimatedSticker(
            inPoint, kSpanMs * 1000, QLatin1String(kTestStickerId), false, false, QString());
        if (!sticker)
            return nullptr;
        sdkOf(*sticker)->stickerEffect()->setMenuParam("Fill Mode", mode);
        sdkOf(*sticker)->updateFillScaleFactor(video);
        TNNewItemFit::fitToFrame(*timeline, *sticker);
        return sticker;
    };
    const auto makeAll = [&](QSize frame) {
        startIn(frame);
        std::vector<SMadeItem> made;
        int index = 0;
        for (const char* fill : fills)
            for (const int kind : kinds) {
                SMadeItem item;
                item.item = make(kind, fill, index);
                if (item.item) {
                    item.placement = placementOf(kind, item.item);
                    item.picture = pictureAt(index * kSpanMs + kSpanMs / 2);
                }
                made.push_back(item);
                ++index;
            }
        return made;
    };
    const std::vector<SMadeItem> wide = makeAll(QSize(1280, 720));
    for (const STNAspectRatio& ratio : aspectRatios()) {
        SCOPED_TRACE(ratio.name);
        const std::vector<SMadeItem> made = makeAll(ratio.size);
        const double fit = wideFit(ratio.size);
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(std::string(fills[i / 2]) + (i % 2 ? " sticker" : " caption"));
            ASSERT_NE(made[i].item, nullptr);
            ASSERT_GT(drawnPixels(wide[i].picture), 100) << "the 16:9 one shows";
            const QImage expected = fittedInto(wide[i].picture, ratio.size);
            EXPECT_LT(drawnApart(made[i].picture, expected), drawnPixels(expected) / 100)
                << "the engine draws it as the 16:9 one fitted into the frame";
            EXPECT_TRUE(placedAt(made[i].placement, QTransform::fromScale(fit, fit).map(wide[i].placement)))
                << "the monitor frames it so";
            // The test sticker draws itself larger than the bounds its package gives.
            if (i % 2 == 0)
                expectDrawnInside(made[i].picture, inFrame(made[i].placement, ratio.size));
        }
        VxSaveScreenshot(sideBySide(picturesOf(made)), std::string("NewItemSizesTest.fills-") + ratio.name);
    }
}

} // namespace
