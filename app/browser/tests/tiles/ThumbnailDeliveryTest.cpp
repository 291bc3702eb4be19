// Video tiles over the real icon engine: where in the file the thumbnail is taken, the thumbnail
// on the tile, and tiles that are gone before their thumbnail arrives.
#include "BridgeTesting.h"
#include "CTNIconItem.h"
#include "CTNLabelCover.h"
#include "TNScreenshots.h"
#include "TNThumbnailTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class ThumbnailDeliveryTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_NE(bridge(), nullptr);
        ASSERT_TRUE(m_folder.isValid());
    }
    QString clipOfFrames(const QString& name, int frames)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(writeQuarterClip(path, frames));
        return path;
    }
    static STNAssetItemInfo videoRecord(const QString& path)
    {
        STNAssetItemInfo info;
        info.type = ITEM_VIDEO;
        info.filePath = path;
        info.fileName = QStringLiteral("quarters.mp4");
        return info;
    }
    static QImage coverOf(CTNIconItem* tile)
    {
        return tile->findChild<CTNLabelCover*>(QStringLiteral("item_cover_asset"))->grab().toImage();
    }

    QTemporaryDir m_folder;
};

TEST_F(ThumbnailDeliveryTest, ThumbnailsAreTakenThreeSecondsInOrHalfWayAndAtTheStartOfWhatCannotBeRead)
{
    const QString text = m_folder.filePath(QStringLiteral("notes.mp4"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video at all");
    file.close();
    const struct {
        QString path;
        std::int64_t time;
    } cases[] = {
        { clipOfFrames(QStringLiteral("two.mp4"), 50), 1000000 },
        { clipOfFrames(QStringLiteral("ten.mp4"), 250), 3000000 },
        { text, 0 },
        { m_folder.filePath(QStringLiteral("missing.mp4")), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(thumbnailTimeOfVideo(c.path), c.time) << qPrintable(c.path);
}

TEST_F(ThumbnailDeliveryTest, ALivingTileShowsItsThumbnailAndATileDestroyedBeforeItArrivesIsLeftAlone)
{
    const QString path = clipOfFrames(QStringLiteral("two.mp4"), 50);
    QWidget window;
    window.resize(300, 120);
    auto* living = new CTNIconItem(nullptr, videoRecord(path), &window);
    living->setGeometry(0, 0, 130, 110);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage blank = coverOf(living);

    // Gone before the probe of its time ends, and gone after its request reached the engine.
    auto early = std::make_unique<CTNIconItem>(nullptr, videoRecord(path), nullptr);
    early.reset();
    auto late = std::make_unique<CTNIconItem>(nullptr, videoRecord(path), nullptr);
    QTest::qWait(50);
    late.reset();

    QTRY_VERIFY_WITH_TIMEOUT(coverOf(living) != blank, 20000);
    // The cover shows the clip's dark top-left quarter and its light bottom-right one.
    const QImage cover = coverOf(living);
    EXPECT_LT(qGray(cover.pixel(cover.width() / 4, cover.height() / 4)), qGray(cover.pixel(cover.width() * 3 / 4, cover.height() * 3 / 4)));
    saveScreenshot(&window, QStringLiteral("thumbnail"));
    // Later deliveries to the destroyed tiles would have been made by now.
    QTest::qWait(200);
}

} // namespace
