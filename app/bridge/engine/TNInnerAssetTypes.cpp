#include "TNInnerAssetTypes_p.h"

#include <QHash>

int innerAssetType(const QString& typeName)
{
    static const QHash<QString, int> types {
        { QStringLiteral("videofx"), 0 },
        { QStringLiteral("captionstyle"), 2 },
        { QStringLiteral("captioncontext"), 8 },
        { QStringLiteral("captionrenderer"), 9 },
        { QStringLiteral("captionanimation"), 10 },
        { QStringLiteral("captioninanimation"), 11 },
        { QStringLiteral("captionoutanimation"), 12 },
        { QStringLiteral("compoundcaption"), 7 },
        { QStringLiteral("animatedsticker"), 3 },
        { QStringLiteral("animatedstickeranimation"), 16 },
        { QStringLiteral("animatedstickerinanimation"), 17 },
        { QStringLiteral("animatedstickeroutanimation"), 18 },
        { QStringLiteral("videotransition"), 1 },
    };
    return types.value(typeName, 0);
}
