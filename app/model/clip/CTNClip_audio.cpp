// The wrappers of a clip's audio effects, in the order of the SDK clip's list.
#include "CTNClip.h"

#include "CTNAudioClipFilter.h"
#include "CVxProjAudioFx.h"
#include "CVxProjClip.h"

#include <QDebug>

int CTNClip::getAudioFxCount() const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? clip->getAudioFxCount() : m_audioFxs.size();
}

CTNAudioClipFilter* CTNClip::getAudioFxByIndex(int index) const
{
    const CVxProjClip* clip = getVxsProjClip();
    const CVxProjAudioFx* effect = clip ? clip->getAudioFxByIndex(index) : nullptr;
    if (!effect)
        return nullptr;
    for (const QSharedPointer<CTNAudioClipFilter>& wrapper : m_audioFxs) {
        if (wrapper->getVxsFx() == effect)
            return wrapper.data();
    }
    return nullptr;
}

CTNAudioClipFilter* CTNClip::appendAudioFx(const QString& name)
{
    CVxProjClip* clip = getVxsProjClip();
    CVxRefPtr<CVxProjAudioFx> effect;
    if (!clip || !clip->appendAudioFx(CVxByteArray::fromQByteArray(name.toLatin1()), &effect) || !effect)
        return nullptr;
    QSharedPointer<CTNAudioClipFilter> wrapper(new CTNAudioClipFilter(name));
    wrapper->attach(effect.get());
    m_audioFxs.append(wrapper);
    return wrapper.data();
}

CTNAudioClipFilter* CTNClip::wrapAudioFx(const QString& name, int index)
{
    const CVxProjClip* clip = getVxsProjClip();
    CVxProjAudioFx* effect = clip ? clip->getAudioFxByIndex(index) : nullptr;
    if (!effect)
        return nullptr;
    if (CTNAudioClipFilter* held = getAudioFxByIndex(index))
        return held;
    QSharedPointer<CTNAudioClipFilter> wrapper(new CTNAudioClipFilter(name));
    wrapper->attach(effect);
    m_audioFxs.append(wrapper);
    return wrapper.data();
}

bool CTNClip::removeAudioFx(int index)
{
    CVxProjClip* clip = getVxsProjClip();
    if (!clip || !clip->removeAudioFx(index))
        return false;
    if (index < m_audioFxs.size())
        m_audioFxs.removeAt(index);
    return true;
}

void CTNClip::rebuildAudioFxWrappers()
{
    const CVxProjClip* clip = getVxsProjClip();
    if (!clip)
        return;
    m_audioFxs.clear();
    for (int index = 0; index < clip->getAudioFxCount(); ++index) {
        const CVxProjAudioFx* effect = clip->getAudioFxByIndex(index);
        if (!effect)
            continue;
        // The name the effect is added by.
        const QString name = QString::fromUtf8(effect->getFxName().toQByteArray());
        qDebug() << "audio filter:" << name;
        wrapAudioFx(name, index);
    }
}

QSharedPointer<CTNAudioClipFilter> CTNClip::getAudioVolumeFx()
{
    CVxProjClip* clip = getVxsProjClip();
    CVxProjAudioFx* effect = clip ? clip->getAudioVolumeFx() : nullptr;
    // Callers keep the wrapper's plain pointer (the keyframe rows), so the same effect keeps its
    // wrapper.
    if (m_volumeFx && m_volumeFx->getVxsFx() == effect)
        return m_volumeFx;
    m_volumeFx.reset();
    if (!effect)
        return nullptr;
    m_volumeFx.reset(new CTNAudioClipFilter(QString::fromLatin1(effect->getBuiltinEffectName().toQByteArray())));
    m_volumeFx->attach(effect);
    return m_volumeFx;
}
