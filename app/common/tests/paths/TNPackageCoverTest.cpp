// A package's cover is the first picture by name in its folder of the effect cache; an id that
// would leave that folder finds nothing.
#include "CTNSDKCommonInterface.h"
#include "TNPackageCover.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QString packageFolder(int assetType, const QString& id)
{
    return CTNSDKCommonInterface::getEffectCacheDir() + QStringLiteral("/%1/%2").arg(assetType).arg(id);
}

void writePicture(const QString& path, const QColor& colour)
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(path));
}

class TNPackageCoverTest : public ::testing::Test {
protected:
    void TearDown() override { QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively(); }
};

TEST_F(TNPackageCoverTest, TheFirstPictureByNameInThePackagesFolderIsItsCover)
{
    const QString folder = packageFolder(18, QStringLiteral("PKG-1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile notes(folder + QStringLiteral("/a.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    writePicture(folder + QStringLiteral("/c.png"), Qt::blue);
    writePicture(folder + QStringLiteral("/b.jpg"), Qt::red);

    const QPixmap cover = getPackageCoverPixmap(QStringLiteral("PKG-1"), 18);
    ASSERT_FALSE(cover.isNull());
    EXPECT_EQ(cover.size(), QSize(8, 4));
    EXPECT_GT(cover.toImage().pixelColor(2, 2).red(), 200);
    // Another asset type's folder of the same id holds nothing.
    EXPECT_TRUE(getPackageCoverPixmap(QStringLiteral("PKG-1"), 3).isNull());
}

TEST_F(TNPackageCoverTest, NoPictureOrAnIdThatLeavesTheFolderFindsNothing)
{
    const QString folder = packageFolder(18, QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writePicture(packageFolder(18, QString()) + QStringLiteral("/outside.png"), Qt::green);
    for (const QString& id : { QStringLiteral("empty"), QStringLiteral("missing"), QStringLiteral(".."),
             QStringLiteral("empty/.."), QString() })
        EXPECT_TRUE(getPackageCoverPixmap(id, 18).isNull()) << qPrintable(id);
}

} // namespace
