#include "TNAssetFilePatterns.h"

#include <QFileInfo>

const QMap<int, QString>& assetTypeFilePatterns()
{
    static const QMap<int, QString> patterns {
        { 0, QStringLiteral("*.videofx") },
        { 1, QStringLiteral("*.videotransition") },
        { 2, QStringLiteral("*.captionstyle") },
        { 3, QStringLiteral("*.animatedsticker") },
        { 4, QStringLiteral("*.theme") },
        { 6, QStringLiteral("*.arscene") },
        { 7, QStringLiteral("*.compoundcaption") },
        { 8, QStringLiteral("*.captioncontext") },
        { 9, QStringLiteral("*.captionrenderer") },
        { 10, QStringLiteral("*.captionanimation") },
        { 11, QStringLiteral("*.captioninanimation") },
        { 12, QStringLiteral("*.captionoutanimation") },
        { 13, QStringLiteral("*.template") },
        { 16, QStringLiteral("*.animatedstickeranimation") },
        { 17, QStringLiteral("*.animatedstickerinanimation") },
        { 18, QStringLiteral("*.animatedstickeroutanimation") },
    };
    return patterns;
}

QStringList assetFilePatternList()
{
    return assetTypeFilePatterns().values();
}

int assetTypeOfPackageFile(const QString& path)
{
    const QString pattern = QStringLiteral("*.") + QFileInfo(path).suffix();
    return assetTypeFilePatterns().key(pattern, 0);
}
