// The material types, the browser's list types, their asset type names and the covers of
// downloaded materials in the effect cache.
#include "CTNAliHelper.h"
#include "CTNAssetInfoHelper.h"
#include "CTNSDKCommonInterface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMovie>

#include <gtest/gtest.h>

namespace {

std::string text(const STNMaterialType& type)
{
    return std::to_string(type.type) + "," + std::to_string(type.category) + "," + std::to_string(type.kind);
}

TEST(CTNAssetInfoHelperTest, NamesTheAssetTypeOfAMaterialType)
{
    struct Case {
        STNMaterialType type;
        const char* name;
    };
    const Case cases[] = {
        { { 2, 3, 2 }, "videofx" },
        { { 5, 1, -1 }, "videotransition" },
        { { 4, 3, 2 }, "animatedsticker" },
        { { 3, 2, 1 }, "captionrenderer" },
        { { 3, 2, 2 }, "captioncontext" },
        { { 3, 2, 3 }, "captioninanimation" },
        { { 3, 2, 4 }, "captionoutanimation" },
        { { 3, 2, 5 }, "captionanimation" },
        { { 3, 2, 6 }, "unknown" },
        { { 3, 1, -1 }, "unknown" },
        { { 15, -1, -1 }, "compoundcaption" },
        { { 19, -1, -1 }, "template" },
        { { 19, 1, -1 }, "unknown" },
        { { 7, -1, -1 }, "unknown" },
    };
    for (const Case& c : cases) {
        QString name = QStringLiteral("stale");
        EXPECT_TRUE(CTNAssetInfoHelper::getAssetTypeName(c.type, name));
        EXPECT_EQ(name, QLatin1String(c.name)) << text(c.type);
    }
}

TEST(CTNAssetInfoHelperTest, ListTypesGiveTheirMaterialTypeAndLabel)
{
    struct Case {
        int listType;
        STNMaterialType expected;
        const char* label;
    };
    const STNMaterialType untouched { 9, 9, 9 };
    const Case cases[] = {
        { 2, { 2, 1, 1 }, "LUT" },
        { 14, { 2, 2, 11 }, "Texture" },
        { 15, untouched, "TCommon" },
        { 18, { 4, 0, -1 }, "All" },
        { 21, { 4, 3, 1 }, "" },
        { 27, { 2, 3, 3 }, "animation" },
        { 35, { 19, 1, -1 }, "template" },
        { 26, untouched, "unknown" },
        { 0, untouched, "unknown" },
        { 36, untouched, "unknown" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listType);
        STNMaterialType type = untouched;
        QString label = QStringLiteral("stale");
        EXPECT_TRUE(CTNAssetInfoHelper::getMaterialListInfo(ETNMaterialListType(c.listType), type, label));
        EXPECT_EQ(text(type), text(c.expected));
        EXPECT_EQ(label, QLatin1String(c.label));
    }
    EXPECT_EQ(text(CTNAssetInfoHelper::getMaterialType(MaterialListTemplateCommon)), "-1,-1,-1");
    EXPECT_EQ(text(CTNAssetInfoHelper::getMaterialType(MaterialListCompoundCaption)), "15,-1,-1");
}

TEST(CTNAssetInfoHelperTest, PredicatesOfTheMaterialFamilies)
{
    using Predicate = bool (*)(const STNMaterialType&);
    struct Case {
        const char* name;
        Predicate predicate;
        STNMaterialType yes;
        STNMaterialType no;
    };
    const Case cases[] = {
        { "filter", &CTNAssetInfoHelper::isVideoFilter, { 2, 1, 7 }, { 2, 2, 1 } },
        { "effect", &CTNAssetInfoHelper::isVideoEffect, { 2, 2, -1 }, { 3, 2, 1 } },
        { "video animation", &CTNAssetInfoHelper::isVideoAnimation, { 2, 3, 1 }, { 2, 1, 3 } },
        { "caption style", &CTNAssetInfoHelper::isCaptionStyle, { 3, 1, -1 }, { 3, 2, 1 } },
        { "caption animation", &CTNAssetInfoHelper::isCaptionAnimation, { 3, 2, 5 }, { 3, 2, 2 } },
        { "animation", &CTNAssetInfoHelper::isAnimationMaterial, { 3, 2, 3 }, { 4, 3, 1 } },
        { "sticker animation", &CTNAssetInfoHelper::isStickerAnimation, { 4, 3, 3 }, { 4, 3, 4 } },
        { "template", &CTNAssetInfoHelper::isTemplateMaterial, { 19, 5, 5 }, { 18, -1, -1 } },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.predicate(c.yes)) << c.name;
        EXPECT_FALSE(c.predicate(c.no)) << c.name;
    }
}

TEST(CTNAssetInfoHelperTest, StorageFolderByMediaType)
{
    EXPECT_EQ(CTNAliHelper::getResourceFolderName("/a/song.mp3"), "resource_audio");
    EXPECT_EQ(CTNAliHelper::getResourceFolderName("/a/clip.mp4"), "resource_video");
    EXPECT_EQ(CTNAliHelper::getResourceFolderName("/a/picture.png"), "resource_image");
    EXPECT_EQ(CTNAliHelper::getResourceFolderName("/a/file.unknownsuffix"), "temp");
}

TEST(CTNAssetInfoHelperTest, TheCoverIsTheFirstPictureOfTheMaterialsCacheFolder)
{
    const QString folder = CTNSDKCommonInterface::getEffectCacheDir() + QStringLiteral("/animatedsticker/S1");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/cover.png"));
    const QPixmap cover = CTNAssetInfoHelper::getMaterialCoverPixmap("S1", MaterialListStickerAll);
    EXPECT_EQ(cover.size(), QSize(16, 8));
    EXPECT_EQ(cover.toImage().pixelColor(0, 0), QColor(Qt::red));

    // A GIF is no cover.
    const QString gifFolder = CTNSDKCommonInterface::getEffectCacheDir() + QStringLiteral("/animatedsticker/S2");
    ASSERT_TRUE(QDir().mkpath(gifFolder));
    QFile gif(gifFolder + "/cover.gif");
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write("GIF89a");
    gif.close();
    EXPECT_TRUE(CTNAssetInfoHelper::getMaterialCoverPixmap("S2", MaterialListStickerAll).isNull());
    // List 30 (caption in-animations) shows its cover movie 15 frames on, or its last frame.
    const QString webpFolder = CTNSDKCommonInterface::getEffectCacheDir() + QStringLiteral("/captioninanimation/C1");
    ASSERT_TRUE(QDir().mkpath(webpFolder));
    if (picture.save(webpFolder + "/cover.webp"))
        EXPECT_EQ(
            CTNAssetInfoHelper::getMaterialCoverPixmap("C1", MaterialListCaptionInAnimation).size(), QSize(16, 8));

    EXPECT_TRUE(CTNAssetInfoHelper::getMaterialCoverPixmap("S1", MaterialListLut).isNull()) << "another type's folder";
    EXPECT_TRUE(CTNAssetInfoHelper::getMaterialCoverPixmap(QString(), MaterialListStickerAll).isNull());
    EXPECT_TRUE(CTNAssetInfoHelper::getMaterialPreviewFrame({ 2, 3, 2 }, nullptr).isNull());
    QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
}

} // namespace
