#include "TNMirrorEffect.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"

#include <QtGlobal>

namespace {

const QString kMirrorEffect = QStringLiteral("Transform 2D");
const QString kMirrorTag = QStringLiteral("forMirror");
constexpr int kMirrorEffectIndex = 5;

} // namespace

namespace TNMirrorEffect {

CTNVideoClipFilter* find(const CTNVideoClip& clip)
{
    for (int index = 0; index < clip.getRawFxCount(); ++index) {
        CTNVideoClipFilter* fx = clip.getRawFxByIndex(index);
        if (fx && fx->getAttachment(kMirrorTag) == QLatin1String("true") && fx->getName() == kMirrorEffect)
            return fx;
    }
    return nullptr;
}

CTNVideoClipFilter* getOrCreate(CTNVideoClip& clip)
{
    if (CTNVideoClipFilter* held = find(clip))
        return held;
    CTNVideoClipFilter* fx = clip.insertRawBuiltinFx(kMirrorEffect, qMin(kMirrorEffectIndex, clip.getRawFxCount()));
    if (fx)
        fx->setAttachment(kMirrorTag, QStringLiteral("true"));
    return fx;
}

} // namespace TNMirrorEffect
