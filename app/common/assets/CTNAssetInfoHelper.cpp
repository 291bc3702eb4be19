#include "CTNAssetInfoHelper.h"

#include "CTNSDKCommonInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QMovie>

namespace {

struct SListRow {
    int listType;
    STNMaterialType materialType;
    // Null for the rows without label.
    const char* label;
};

// The browser's list types; 15 has a label but no material type of its own.
const SListRow kListRows[] = {
    { 2, { 2, 1, 1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "LUT") },
    { 3, { 2, 1, 2 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Common") },
    { 4, { 2, 2, 1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Basics") },
    { 5, { 2, 2, 2 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Atmosphere") },
    { 6, { 2, 2, 3 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Bling") },
    { 7, { 2, 2, 4 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Dynamic") },
    { 8, { 2, 2, 5 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Nature") },
    { 9, { 2, 2, 6 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Shadow") },
    { 10, { 2, 2, 7 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Retro") },
    { 11, { 2, 2, 8 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Split screen") },
    { 12, { 2, 2, 9 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Frame") },
    { 13, { 2, 2, 10 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Cartoon") },
    { 14, { 2, 2, 11 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Texture") },
    { 16, { 5, 1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "2D") },
    { 17, { 5, 2, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "3D") },
    { 18, { 4, 0, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "All") },
    { 19, { 4, 1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Common") },
    { 20, { 4, 2, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "Voiced") },
    { 21, { 4, 3, 1 }, nullptr },
    { 22, { 4, 3, 2 }, nullptr },
    { 23, { 4, 3, 3 }, nullptr },
    { 24, { 2, 3, 1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "animation") },
    { 25, { 2, 3, 2 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "animation") },
    { 27, { 2, 3, 3 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "animation") },
    { 28, { 3, 2, 1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "wordart") },
    { 29, { 3, 2, 2 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "bubble") },
    { 30, { 3, 2, 3 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "captionAnimation") },
    { 31, { 3, 2, 4 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "captionAnimation") },
    { 32, { 3, 2, 5 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "captionAnimation") },
    { 33, { 15, -1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "compoundcaption") },
    { 34, { 3, 1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "captionStyle") },
    { 35, { 19, 1, -1 }, QT_TRANSLATE_NOOP("CTNAssetInfoHelper", "template") },
};
constexpr int kCommonTemplateList = 15;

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
    case 24:
        if (movie.frameCount() >= 3)
            advance(movie, movie.frameCount() - 2);
        break;
    case 27:
        advanceWhile(movie, [](int frames) { return frames - 1; });
        break;
    case 30:
        advance(movie, 15);
        break;
    case 31:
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

bool CTNAssetInfoHelper::getMaterialListInfo(int listType, STNMaterialType& materialType, QString& label)
{
    label.clear();
    if (listType == kCommonTemplateList) {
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

STNMaterialType CTNAssetInfoHelper::getMaterialType(int listType)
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

QPixmap CTNAssetInfoHelper::getMaterialCoverPixmap(const QString& packageId, int listType)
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
        return QPixmap(file);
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
