#include "CTNAudioEditPanel.h"

#include "CTNClip.h"
#include "TNSelectedClipCopy.h"

CTNAudioEditPanel::CTNAudioEditPanel(QWidget* parent)
    : CTNClipPagePanel(parent)
{
    setObjectName(QStringLiteral("CTNAudioEditPanel"));
    setWindowTitle(tr("Frame"));
}

CTNAudioEditPanel::~CTNAudioEditPanel() = default;

void CTNAudioEditPanel::setClipInfo(CTNClip* clip)
{
    m_clip = clip;
}

void CTNAudioEditPanel::setVolumeEditable(bool enabled)
{
    m_volumeEditable = enabled;
}

void CTNAudioEditPanel::reset()
{
    beginEdit();
    if (CTNClip* clip = getSelectedModelClip()) {
        clip->setVolumeGain(1.0f);
        clip->setAudioFadeInDuration(0);
        clip->setAudioFadeOutDuration(0);
        emit signalAudioChange();
    }
    endEdit();
}

void CTNAudioEditPanel::applyToAll()
{
    if (CTNClip* clip = getSelectedModelClip())
        emit signalApplyAllClip(clip);
}

void CTNAudioEditPanel::takeSnapshot(STNCopyData* record) const
{
    getSelectedModelClipCopyData(record);
}
