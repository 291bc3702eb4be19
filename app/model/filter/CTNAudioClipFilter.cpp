#include "CTNAudioClipFilter.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjAudioFx.h"
#include "TNAttachmentText.h"

CTNAudioClipFilter::CTNAudioClipFilter(const QString& name)
    : CTNFilter(name)
{
}

CTNAudioClipFilter::~CTNAudioClipFilter() = default;

void CTNAudioClipFilter::attach(CVxProjAudioFx* effect)
{
    m_effect = VxShareRef(effect);
    if (!effect)
        return;
    if (CVxAppFxInstance* instance = effect->effectInstance()) {
        loadSettings(instance);
        setInstance(instance);
    }
}

void CTNAudioClipFilter::getVxsFx(CVxRefPtr<CVxProjAudioFx>* out) const
{
    if (out && m_effect)
        *out = m_effect;
}

QString CTNAudioClipFilter::getAttachment(const QString& key) const
{
    return attachmentText(m_effect.get(), key);
}

void CTNAudioClipFilter::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(m_effect.get(), key, value);
}

int CTNAudioClipFilter::getFxIndex() const
{
    return m_effect ? m_effect->listIndex() : 0;
}
