#pragma once

#include "CTNFilter.h"
#include "STNMaskInfo.h"

class CVxProjVideoFx;

// An effect of a video clip (its effect list, raw effect list or property effect): the parameters
// of CTNFilter, the SDK clip effect that applies them, and the mask description the mask editors
// keep for it.
class CTNVideoClipFilter : public CTNFilter {
    Q_OBJECT

public:
    // The record is shared with the bridge, which hands it to the mask editors.
    using MaskInfo = STNMaskInfo;

    explicit CTNVideoClipFilter(const QString& name);
    ~CTNVideoClipFilter() override;

    // Holds one count of the effect; its fx type and, when it has an instance, region settings and
    // instance become this wrapper's.
    void attach(CVxProjVideoFx* effect);
    // out receives the effect with a count of its own; left alone without one.
    void getVxsFx(CVxRefPtr<CVxProjVideoFx>* out) const;
    CVxProjVideoFx* getVxsFx() const { return m_effect.get(); }
    QString getAttachment(const QString& key) const;
    void setAttachment(const QString& key, const QString& value);
    // 0 built-in, 1 packaged, other values as the SDK sets them.
    int getFxType() const { return m_fxType; }
    // Empty without an SDK effect.
    QString getPackageId() const;

    MaskInfo getMaskInfo() const { return m_maskInfo; }
    // The record is kept as set, whatever its flag said.
    void setMaskInfo(const MaskInfo& info);

private:
    CVxRefPtr<CVxProjVideoFx> m_effect;
    int m_fxType = 0;
    MaskInfo m_maskInfo;
};
