#include "CTNFaceEditPanel.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNSelectedClipCopy.h"

namespace {

const char* const kStrengths[] = { "Beauty Strength", "Beauty Whitening", "Beauty Reddening",
    "Face Size Warp Degree", "Eye Size Warp Degree", "Chin Length Warp Degree", "Forehead Height Warp Degree",
    "Nose Width Warp Degree", "Mouth Size Warp Degree" };

} // namespace

CTNFaceEditPanel::CTNFaceEditPanel(QWidget* parent)
    : CTNClipPagePanel(parent)
{
    setObjectName(QStringLiteral("CTNFaceEditPanel"));
    setWindowTitle(tr("Frame"));
}

CTNFaceEditPanel::~CTNFaceEditPanel() = default;

void CTNFaceEditPanel::setClip(QObject* clip)
{
    auto* video = qobject_cast<CTNVideoClip*>(clip);
    if (!video)
        return;
    m_clip = video;
    m_faceEffect = nullptr;
    // Only the clip's own list: the raw effects never hold the face effect.
    for (int index = 0; index < video->getFxCount() && !m_faceEffect; ++index) {
        CTNVideoClipFilter* effect = video->getFxByIndex(index);
        if (effect && effect->getAttachment(QStringLiteral("default_face")) == QLatin1String("true"))
            m_faceEffect = effect;
    }
}

void CTNFaceEditPanel::resetValues()
{
    beginEdit();
    if (CTNVideoClipFilter* effect = m_faceEffect.data()) {
        for (const char* name : kStrengths)
            effect->setFloatVal(name, 0);
        emit signalFxFaceChange();
    }
    endEdit();
}

void CTNFaceEditPanel::takeSnapshot(STNCopyData* record) const
{
    getSelectedModelClipCopyData(record);
}
