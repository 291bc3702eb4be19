// A clip's masks, its tagged filter and its property effect, clips by their place in a timeline,
// and the template names of the mask types.
#include "CTNEngineManager.h"

#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxProjVideoFx.h"
#include "ITNEffectWrappers.h"
#include "ITNTimelineWrappers.h"
#include "TNAttachmentText.h"

#include <array>

namespace {

const QString kMaskGenerator = QStringLiteral("Mask Generator");
// A user's mask goes after the effects a clip's placement puts into its raw list.
constexpr int kUserMaskIndex = 5;

const std::array<QString, 7>& maskTypeNames()
{
    static const std::array<QString, 7> names { QString(), QStringLiteral("ZVTemplate-MaskType-Line"),
        QStringLiteral("ZVTemplate-MaskType-Mirror"), QStringLiteral("ZVTemplate-MaskType-Circle"),
        QStringLiteral("ZVTemplate-MaskType-Rect"), QStringLiteral("ZVTemplate-MaskType-Star"),
        QStringLiteral("ZVTemplate-MaskType-Heart") };
    return names;
}

QString attachmentOf(const ITNEffectWrappers& effects, const CTNVideoClipFilter& fx, const QString& key)
{
    return attachmentText(effects.vxsFx(fx), key);
}

// The first effect of the list, from index 0 up, that the test takes.
template <typename Test> CTNVideoClipFilter* firstClipFx(const CTNVideoClip& clip, bool raw, const Test& takes)
{
    const ITNEffectWrappers& effects = *effectWrappers();
    for (int index = 0; index < effects.clipFxCount(clip, raw); ++index) {
        CTNVideoClipFilter* fx = effects.clipFx(clip, index, raw);
        if (fx && takes(effects, *fx))
            return fx;
    }
    return nullptr;
}

// A default mask is one a template or preset put there; any other is the user's.
CTNVideoClipFilter* firstMask(const CTNVideoClip* clip, bool defaultMask)
{
    if (!clip || !effectWrappers())
        return nullptr;
    return firstClipFx(*clip, true, [defaultMask](const ITNEffectWrappers& effects, const CTNVideoClipFilter& fx) {
        return effects.effectName(fx) == kMaskGenerator
            && (attachmentOf(effects, fx, QStringLiteral("default")) == QLatin1String("true")) == defaultMask;
    });
}

} // namespace

CTNVideoClipFilter* CTNEngineManager::getUserMaskFilter(CTNVideoClip* clip)
{
    return firstMask(clip, false);
}

CTNVideoClipFilter* CTNEngineManager::getDefaultMaskFilter(CTNVideoClip* clip)
{
    return firstMask(clip, true);
}

CTNVideoClipFilter* CTNEngineManager::getOrCreateUserMaskFilter(CTNVideoClip* clip)
{
    if (CTNVideoClipFilter* mask = getUserMaskFilter(clip))
        return mask;
    const ITNEffectWrappers* effects = effectWrappers();
    CTNVideoClipFilter* mask
        = clip && effects ? effects->insertRawBuiltinFx(*clip, kMaskGenerator, kUserMaskIndex) : nullptr;
    if (mask)
        setAttachmentText(effects->vxsFx(*mask), QStringLiteral("forMask"), QStringLiteral("true"));
    return mask;
}

STNMaskInfo CTNEngineManager::getUserMaskInfo(const STNMaskInfo& info, CTNVideoClip* clip)
{
    const CTNVideoClipFilter* mask = getUserMaskFilter(clip);
    return mask ? effectWrappers()->maskInfo(*mask) : info;
}

CVxRefPtr<CVxMaskGeneratorRegionInfo> CTNEngineManager::getMaskRegionInfo(
    const QString& name, CTNFilter* fx, std::int64_t time)
{
    const ITNEffectWrappers* effects = effectWrappers();
    if (!fx || !effects)
        return CVxRefPtr<CVxMaskGeneratorRegionInfo>();
    const QByteArray localName = name.toLocal8Bit();
    const bool atTime = time != -1 && effects->hasKeyframes(*fx, localName.constData());
    return effects->regionInfo(*fx, localName.constData(), atTime ? time : -1);
}

CTNVideoClipFilter* CTNEngineManager::getTagFilter(CTNVideoClip* clip)
{
    if (!clip || !effectWrappers())
        return nullptr;
    const auto tagged = [](const ITNEffectWrappers& effects, const CTNVideoClipFilter& fx) {
        return !attachmentOf(effects, fx, QStringLiteral("TagFilter")).isEmpty();
    };
    if (CTNVideoClipFilter* fx = firstClipFx(*clip, true, tagged))
        return fx;
    return firstClipFx(*clip, false, tagged);
}

CTNVideoClipFilter* CTNEngineManager::getClipPropertyFx(CTNVideoClip* clip, bool disableAmbiguousCrop)
{
    const ITNEffectWrappers* effects = effectWrappers();
    return clip && effects ? effects->propertyFx(*clip, disableAmbiguousCrop) : nullptr;
}

CTNClip* CTNEngineManager::getClipByLocation(CTNTimeline* timeline, const ClipLocation& location)
{
    return getClipByLocation(timeline, location.clipIndex, location.trackIndex, location.trackType);
}

CTNClip* CTNEngineManager::getClipByLocation(CTNTimeline* timeline, int clipIndex, int trackIndex, int trackType)
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    if (!timeline || !wrappers || (trackType != kVideoTrackType && trackType != kAudioTrackType))
        return nullptr;
    const CTNTrack* track = wrappers->track(*timeline, trackType == kVideoTrackType, trackIndex);
    return track ? wrappers->clip(*track, clipIndex) : nullptr;
}

QString CTNEngineManager::getMaskTypeName(int code)
{
    const std::array<QString, 7>& names = maskTypeNames();
    return code >= 0 && code < int(names.size()) ? names[std::size_t(code)] : QString();
}

int CTNEngineManager::getMaskTypeByName(const QString& name)
{
    const std::array<QString, 7>& names = maskTypeNames();
    for (std::size_t code = 0; code < names.size(); ++code) {
        if (names[code] == name)
            return int(code);
    }
    return 0;
}
