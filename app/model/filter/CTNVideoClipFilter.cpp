#include "CTNVideoClipFilter.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjVideoFx.h"
#include "TNAttachmentText.h"

CTNVideoClipFilter::CTNVideoClipFilter(const QString& name)
    : CTNFilter(name)
{
}

CTNVideoClipFilter::~CTNVideoClipFilter() = default;

void CTNVideoClipFilter::attach(CVxProjVideoFx* effect)
{
    m_effect = VxShareRef(effect);
    if (!effect)
        return;
    m_fxType = effect->fxKind();
    if (CVxAppFxInstance* instance = effect->effectInstance()) {
        loadSettings(instance);
        setInstance(instance);
    }
}

void CTNVideoClipFilter::getVxsFx(CVxRefPtr<CVxProjVideoFx>* out) const
{
    if (out && m_effect)
        *out = m_effect;
}

QString CTNVideoClipFilter::getAttachment(const QString& key) const
{
    return attachmentText(m_effect.get(), key);
}

void CTNVideoClipFilter::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(m_effect.get(), key, value);
}

QString CTNVideoClipFilter::getPackageId() const
{
    return m_effect ? m_effect->packageId().toQString() : QString();
}

void CTNVideoClipFilter::setMaskInfo(const MaskInfo& info)
{
    m_maskInfo = info;
    m_maskInfo.set = true;
}
