#include "CTNAssetInfoHelper.h"

#include "CTNSDKCommonInterface.h"
#include "TNMediaSizeCheck.h"
#include "VxImageReading.h"

#include <QDir>
#include <QFileInfo>
#include <QMovie>

namespace {

struct SListRow {
    ETNMaterialListType listType;
    STNMaterialType materialType;
    // Null for the rows without label.
    const char* label;
};

// The browser's list types; the common templates have a label but no material type of their own.
const SListRow kListRows[] = {
    { MaterialListLut, { 2, 1, 1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "LUT") },
    { MaterialListFilterCommon, { 2, 1, 2 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Common") },
    { MaterialListEffectBasics, { 2, 2, 1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Basics") },
    { MaterialListEffectAtmosphere, { 2, 2, 2 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Atmosphere") },
    { MaterialListEffectBling, { 2, 2, 3 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Bling") },
    { MaterialListEffectDynamic, { 2, 2, 4 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Dynamic") },
    { MaterialListEffectNature, { 2, 2, 5 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Nature") },
    { MaterialListEffectShadow, { 2, 2, 6 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Shadow") },
    { MaterialListEffectRetro, { 2, 2, 7 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Retro") },
    { MaterialListEffectSplitScreen, { 2, 2, 8 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Split screen") },
    { MaterialListEffectFrame, { 2, 2, 9 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Frame") },
    { MaterialListEffectCartoon, { 2, 2, 10 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Cartoon") },
    { MaterialListEffectTexture, { 2, 2, 11 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Texture") },
    { MaterialListTransition2D, { 5, 1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "2D") },
    { MaterialListTransition3D, { 5, 2, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "3D") },
    { MaterialListStickerAll, { 4, 0, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "All") },
    { MaterialListStickerCommon, { 4, 1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Common") },
    { MaterialListStickerVoiced, { 4, 2, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Voiced") },
    { MaterialListStickerInAnimation, { 4, 3, 1 }, nullptr },
    { MaterialListStickerOutAnimation, { 4, 3, 2 }, nullptr },
    { MaterialListStickerLoopAnimation, { 4, 3, 3 }, nullptr },
    { MaterialListClipInAnimation, { 2, 3, 1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "animation") },
    { MaterialListClipOutAnimation, { 2, 3, 2 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "animation") },
    { MaterialListClipLoopAnimation, { 2, 3, 3 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "animation") },
    { MaterialListWordArt, { 3, 2, 1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "wordart") },
    { MaterialListBubble, { 3, 2, 2 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "bubble") },
    { MaterialListCaptionInAnimation, { 3, 2, 3 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "captionAnimation") },
    { MaterialListCaptionOutAnimation, { 3, 2, 4 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "captionAnimation") },
    { MaterialListCaptionLoopAnimation, { 3, 2, 5 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "captionAnimation") },
    { MaterialListCompoundCaption, { 15, -1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "compoundcaption") },
    { MaterialListCaptionStyle, { 3, 1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "captionStyle") },
    { MaterialListTemplate, { 19, 1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "template") },
};

bool isAnimatedImage(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix();
    return QFileInfo::exists(file) && (suffix == QLatin1String("gif") || suffix == QLatin1String("webp"));
}

void advance(QMovie& movie, int steps)
{
    for (int step = 0; step < steps; ++step)
        movie.jumpToNextFrame();
}

// Advances while the step count is below the bound, the frame count read again after each step.
template <typename Bound> void advanceWhile(QMovie& movie, Bound bound)
{
    for (int step = 0; step < bound(movie.frameCount()); ++step)
        movie.jumpToNextFrame();
}

// The cover frame each list shows of an animated material.
void advanceToCoverFrame(QMovie& movie, int listType)
{
    switch (listType) {
    case 1:
    case MaterialListClipInAnimation:
        if (movie.frameCount() >= 3)
            advance(movie, movie.frameCount() - 2);
        break;
    case MaterialListClipLoopAnimation:
        advanceWhile(movie, [](int frames) { return frames - 1; });
        break;
    case MaterialListCaptionInAnimation:
        advance(movie, 15);
        break;
    case MaterialListCaptionOutAnimation:
        advance(movie, 20);
        break;
    default:
        break;
    }
}

} // namespace

bool CTNAssetInfoHelper::getAssetTypeName(const STNMaterialType& materialType, QString& name)
{
    name.clear();
    switch (materialType.type) {
    case 2:
        name = QStringLiteral("videofx");
        break;
    case 5:
        name = QStringLiteral("videotransition");
        break;
    case 4:
        name = QStringLiteral("animatedsticker");
        break;
    case 3: {
        static const char* const captionKinds[] = { nullptr, "captionrenderer", "captioncontext",
            "captioninanimation", "captionoutanimation", "captionanimation" };
        const int kind = materialType.kind;
        name = materialType.category == 2 && kind >= 1 && kind <= 5 ? QLatin1String(captionKinds[kind])
                                                                    : QStringLiteral("unknown");
        break;
    }
    case 15:
        name = QStringLiteral("compoundcaption");
        break;
    case 19:
        name = materialType.category == -1 && materialType.kind == -1 ? QStringLiteral("template")
                                                                      : QStringLiteral("unknown");
        break;
    default:
        name = QStringLiteral("unknown");
        break;
    }
    return true;
}

bool CTNAssetInfoHelper::getMaterialListInfo(
    ETNMaterialListType listType, STNMaterialType& materialType, QString& label)
{
    label.clear();
    if (listType == MaterialListTemplateCommon) {
        label = tr("TCommon");
        return true;
    }
    for (const SListRow& row : kListRows) {
        if (row.listType != listType)
            continue;
        materialType = row.materialType;
        if (row.label)
            label = tr(row.label);
        return true;
    }
    label = tr("unknown");
    return true;
}

STNMaterialType CTNAssetInfoHelper::getMaterialType(ETNMaterialListType listType)
{
    STNMaterialType materialType;
    QString label;
    getMaterialListInfo(listType, materialType, label);
    return materialType;
}

bool CTNAssetInfoHelper::isVideoFilter(const STNMaterialType& type)
{
    return type.type == 2 && type.category == 1;
}

bool CTNAssetInfoHelper::isVideoEffect(const STNMaterialType& type)
{
    return type.type == 2 && type.category == 2;
}

bool CTNAssetInfoHelper::isVideoAnimation(const STNMaterialType& type)
{
    return type.type == 2 && type.category == 3;
}

bool CTNAssetInfoHelper::isCaptionStyle(const STNMaterialType& type)
{
    return type.type == 3 && type.category == 1;
}

bool CTNAssetInfoHelper::isCaptionAnimation(const STNMaterialType& type)
{
    return type.type == 3 && type.category == 2 && type.kind >= 3 && type.kind <= 5;
}

bool CTNAssetInfoHelper::isAnimationMaterial(const STNMaterialType& type)
{
    return isVideoAnimation(type) || isCaptionAnimation(type);
}

bool CTNAssetInfoHelper::isStickerAnimation(const STNMaterialType& type)
{
    return type.type == 4 && type.category == 3 && type.kind >= 1 && type.kind <= 3;
}

bool CTNAssetInfoHelper::isTemplateMaterial(const STNMaterialType& type)
{
    return type.type == 19;
}

QPixmap CTNAssetInfoHelper::getMaterialCoverPixmap(const QString& packageId, ETNMaterialListType listType)
{
    if (packageId.isEmpty())
        return QPixmap();
    QString typeName;
    getAssetTypeName(getMaterialType(listType), typeName);
    const QDir folder(CTNSDKCommonInterface::getEffectCacheDir() + QLatin1Char('/') + typeName + QLatin1Char('/')
        + packageId);
    if (!folder.exists())
        return QPixmap();
    const QStringList pictures
        = folder.entryList({ QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.webp") },
            QDir::Files, QDir::Unsorted);
    if (pictures.isEmpty())
        return QPixmap();
    const QString file = folder.filePath(pictures.first());
    if (!isAnimatedImage(file))
        return QPixmap::fromImage(readPictureForBox(file, QSize(), VxImageScaleFit));
    // Qt's animation reader decodes the whole canvas of every frame.
    if (!isAnimationReadable(file))
        return QPixmap();
    QMovie movie(file);
    movie.start();
    advanceToCoverFrame(movie, listType);
    movie.stop();
    return movie.currentPixmap();
}

QPixmap CTNAssetInfoHelper::getMaterialPreviewFrame(const STNMaterialType& materialType, QMovie* movie)
{
    if (!movie)
        return QPixmap();
    const int type = materialType.type;
    const int category = materialType.category;
    const int kind = materialType.kind;
    if (type == 2 && category == 3 && kind == 2) {
        // The current frame shows it best.
    } else if (type == 2 && category == 3 && kind == 3) {
        advanceWhile(*movie, [](int frames) { return frames - 1; });
    } else if (type == 3 && category == 2 && kind == 3) {
        advance(*movie, 15);
    } else if (type == 3 && category == 2 && kind == 4) {
        advance(*movie, 20);
    } else {
        advanceWhile(*movie, [](int frames) { return frames / 2; });
    }
    return movie->currentPixmap();
}
