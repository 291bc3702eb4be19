// The wrappers of a video clip's effects: its effect list, raw effect list and property effect,
// each in the order of the SDK clip's.
#include "CTNVideoClip.h"

#include "CTNEngineManager.h"
#include "CTNVideoClipFilter.h"
#include "CVxMessageLogger.h"
#include "CVxProjVideoClip.h"

namespace {

using Wrappers = QVector<QSharedPointer<CTNVideoClipFilter>>;

CTNVideoClipFilter* wrapperOf(const Wrappers& wrappers, const CVxProjVideoFx* effect)
{
    if (!effect)
        return nullptr;
    for (const QSharedPointer<CTNVideoClipFilter>& wrapper : wrappers) {
        if (wrapper->getVxsFx() == effect)
            return wrapper.data();
    }
    return nullptr;
}

CTNVideoClipFilter* insertWrapper(Wrappers& wrappers, int index, const QString& name, CVxProjVideoFx* effect)
{
    QSharedPointer<CTNVideoClipFilter> wrapper(new CTNVideoClipFilter(name));
    wrapper->attach(effect);
    wrappers.insert(qBound(0, index, wrappers.size()), wrapper);
    return wrapper.data();
}

// The SDK removed the effect: its wrapper goes too.
bool dropWrapper(Wrappers& wrappers, int index)
{
    if (index < wrappers.size())
        wrappers.removeAt(index);
    return true;
}

QString lowerName(const char* name)
{
    return QString::fromLatin1(name).toLower();
}

// The effects the application adds to every clip, which are not the user's.
bool isDefaultEffect(const QString& name)
{
    return name == lowerName("BasicImageAdjust") || name == lowerName("Sharpen") || name == lowerName("Tint");
}

// The inner asset tags of a packaged effect: "TagEffect" (its display name), its source and its id
// for a video effect (material type 2, 2), "TagFilter" and the same for a video filter (2, 1).
bool tagInnerAsset(CTNVideoClipFilter& wrapper, const QMap<QString, STNMaterialUrlInfo>& innerAssets)
{
    const auto found = innerAssets.constFind(wrapper.getPackageId());
    if (found == innerAssets.constEnd())
        return false;
    if (found->type != 2 || (found->category != 1 && found->category != 2))
        return true;
    const QString tag = found->category == 2 ? QStringLiteral("TagEffect") : QStringLiteral("TagFilter");
    wrapper.setAttachment(tag, found->displayName);
    wrapper.setAttachment(tag + QStringLiteral("Src"), found->packageUrl);
    wrapper.setAttachment(tag + QStringLiteral("UUid"), found->id);
    return true;
}

} // namespace

int CTNVideoClip::getFxCount() const
{
    const CVxProjVideoClip* clip = videoClip();
    return clip ? clip->getFxCount() : m_fxs.size();
}

int CTNVideoClip::getRawFxCount() const
{
    const CVxProjVideoClip* clip = videoClip();
    return clip ? clip->getRawFxCount() : m_rawFxs.size();
}

CTNVideoClipFilter* CTNVideoClip::getFxByIndex(int index) const
{
    const CVxProjVideoClip* clip = videoClip();
    return clip ? wrapperOf(m_fxs, clip->getVideoFxByIndex(index)) : nullptr;
}

CTNVideoClipFilter* CTNVideoClip::getRawFxByIndex(int index) const
{
    const CVxProjVideoClip* clip = videoClip();
    return clip ? wrapperOf(m_rawFxs, clip->getRawVideoFxByIndex(index)) : nullptr;
}

CTNVideoClipFilter* CTNVideoClip::appendBuiltinFx(const QString& name)
{
    CVxProjVideoClip* clip = videoClip();
    CVxRefPtr<CVxProjVideoFx> effect;
    if (!clip || !clip->appendBuiltinFx(CVxByteArray::fromQByteArray(name.toLatin1()), &effect) || !effect)
        return nullptr;
    return insertWrapper(m_fxs, m_fxs.size(), name, effect.get());
}

CTNVideoClipFilter* CTNVideoClip::appendPackagedFx(const QString& packageId)
{
    CVxProjVideoClip* clip = videoClip();
    CVxRefPtr<CVxProjVideoFx> effect;
    if (!clip || !clip->appendPackagedFx(CVxString::fromQString(packageId), &effect) || !effect)
        return nullptr;
    return insertWrapper(m_fxs, m_fxs.size(), packageId, effect.get());
}

CTNVideoClipFilter* CTNVideoClip::appendRawBuiltinFx(const QString& name)
{
    CVxProjVideoClip* clip = videoClip();
    CVxRefPtr<CVxProjVideoFx> effect;
    if (!clip || !clip->appendRawBuiltinFx(CVxByteArray::fromQByteArray(name.toLatin1()), &effect) || !effect)
        return nullptr;
    return insertWrapper(m_rawFxs, m_rawFxs.size(), name, effect.get());
}

CTNVideoClipFilter* CTNVideoClip::insertRawBuiltinFx(const QString& name, int index)
{
    CVxProjVideoClip* clip = videoClip();
    CVxRefPtr<CVxProjVideoFx> effect;
    if (!clip || !clip->insertRawBuiltinFx(CVxByteArray::fromQByteArray(name.toLatin1()), index, &effect) || !effect)
        return nullptr;
    return insertWrapper(m_rawFxs, index, name, effect.get());
}

bool CTNVideoClip::removeFx(int index)
{
    CVxProjVideoClip* clip = videoClip();
    return clip && clip->removeFx(index) && dropWrapper(m_fxs, index);
}

bool CTNVideoClip::removeRawFx(int index)
{
    CVxProjVideoClip* clip = videoClip();
    return clip && clip->removeRawFx(index) && dropWrapper(m_rawFxs, index);
}

CTNVideoClipFilter* CTNVideoClip::wrapFx(const QString& name, int index, bool raw)
{
    CVxProjVideoClip* clip = videoClip();
    CVxProjVideoFx* effect = !clip ? nullptr : raw ? clip->getRawVideoFxByIndex(index) : clip->getVideoFxByIndex(index);
    Wrappers& wrappers = raw ? m_rawFxs : m_fxs;
    if (CTNVideoClipFilter* held = wrapperOf(wrappers, effect))
        return held;
    return effect ? insertWrapper(wrappers, wrappers.size(), name, effect) : nullptr;
}

bool CTNVideoClip::hasPropertyVideoFx() const
{
    CVxProjVideoClip* clip = videoClip();
    return clip && clip->getPropertyVideoFx();
}

CTNVideoClipFilter* CTNVideoClip::getPropertyVideoFx()
{
    CVxProjVideoClip* clip = videoClip();
    if (!clip) {
        CVxMessageLogger().info() << "TARNELLoger:"
                                  << "[getPropertyVideoFx]: getVxsProjClip is null";
        return nullptr;
    }
    CVxProjVideoFx* effect = clip->getPropertyVideoFx();
    if (!effect)
        return nullptr;
    // While the wrapper holds this effect and its instance, the wrapper's getters already answer
    // from the instance: attaching again would only read the same settings back, on every call.
    if (m_propertyFx && m_propertyFx->getVxsFx() == effect && m_propertyFx->getInstance() == effect->effectInstance())
        return m_propertyFx.data();
    const QString name = QString::fromLatin1(effect->getBuiltinEffectName().toQByteArray());
    if (m_propertyFx)
        m_propertyFx->setName(name);
    else
        m_propertyFx.reset(new CTNVideoClipFilter(name));
    m_propertyFx->attach(effect);
    return m_propertyFx.data();
}

void CTNVideoClip::wrapEffects(CVxProjVideoClip* clip, bool raw)
{
    const QMap<QString, STNMaterialUrlInfo> innerAssets = CTNEngineManager::instance()->getInnerAssets();
    Wrappers& wrappers = raw ? m_rawFxs : m_fxs;
    const int count = raw ? clip->getRawFxCount() : clip->getFxCount();
    for (int index = 0; index < count; ++index) {
        CVxProjVideoFx* effect = raw ? clip->getRawVideoFxByIndex(index) : clip->getVideoFxByIndex(index);
        if (!effect)
            continue;
        const QString name = QString::fromLatin1(effect->getBuiltinEffectName().toQByteArray()).toLower();
        QSharedPointer<CTNVideoClipFilter> wrapper(new CTNVideoClipFilter(name));
        wrapper->attach(effect);
        if (isDefaultEffect(name)) {
            wrapper->setAttachment(QStringLiteral("default"), QStringLiteral("true"));
        } else if (!tagInnerAsset(*wrapper, innerAssets) && raw && name == lowerName("Mask Generator")) {
            // A mask generator belongs to the effect before it: the transform it masks is one of
            // the application's own, another effect is the user's masked effect.
            if (wrappers.isEmpty())
                continue;
            CTNVideoClipFilter& masked = *wrappers.last();
            const QString maskedName = masked.getName().toLower();
            if (maskedName == lowerName("Transform 2D") || maskedName == QLatin1String("gpu_transform2d")) {
                masked.setAttachment(QStringLiteral("default"), QStringLiteral("true"));
                wrapper->setAttachment(QStringLiteral("default"), QStringLiteral("true"));
            } else {
                wrapper->setAttachment(QStringLiteral("forMask"), QStringLiteral("true"));
            }
        }
        wrappers.append(wrapper);
    }
}

void CTNVideoClip::rebuildFxWrappers(CVxProjVideoClip* clip)
{
    if (!clip)
        return;
    m_fxs.clear();
    m_rawFxs.clear();
    wrapEffects(clip, true);
    wrapEffects(clip, false);
    CTNVideoClipFilter* property = getPropertyVideoFx();
    if (!property || !videoClip())
        return;
    setDisableAmbiguousCrop(true);
    QString in = property->getStringVal("Post Package Id");
    if (in.isEmpty())
        in = property->getStringVal("Package Id");
    QString out = property->getStringVal("Post Package2 Id");
    if (out.isEmpty())
        out = property->getStringVal("Package2 Id");
    property->setAttachment(QStringLiteral("AnimationIn"), in);
    property->setAttachment(QStringLiteral("AnimationOut"), out);
    property->setAttachment(QStringLiteral("Animationloop"), in);
}
