#include "TNInnerAssetTypes_p.h"

#include "VxAssetPackageType.h"

#include <QHash>

int innerAssetType(const QString& typeName)
{
    static const QHash<QString, int> types {
        { QStringLiteral("videofx"), VxAssetTypeVideoFx },
        { QStringLiteral("captionstyle"), VxAssetTypeCaptionStyle },
        { QStringLiteral("captioncontext"), VxAssetTypeCaptionContext },
        { QStringLiteral("captionrenderer"), VxAssetTypeCaptionRenderer },
        { QStringLiteral("captionanimation"), VxAssetTypeCaptionAnimation },
        { QStringLiteral("captioninanimation"), VxAssetTypeCaptionInAnimation },
        { QStringLiteral("captionoutanimation"), VxAssetTypeCaptionOutAnimation },
        { QStringLiteral("compoundcaption"), VxAssetTypeCompoundCaption },
        { QStringLiteral("animatedsticker"), VxAssetTypeAnimatedSticker },
        { QStringLiteral("animatedstickeranimation"), VxAssetTypeAnimatedStickerAnimation },
        { QStringLiteral("animatedstickerinanimation"), VxAssetTypeAnimatedStickerInAnimation },
        { QStringLiteral("animatedstickeroutanimation"), VxAssetTypeAnimatedStickerOutAnimation },
        { QStringLiteral("videotransition"), VxAssetTypeVideoTransition },
    };
    return types.value(typeName, VxAssetTypeVideoFx);
}
