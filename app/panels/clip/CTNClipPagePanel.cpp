#include "CTNClipPagePanel.h"

#include "TNSelectedClipCopy.h"

CTNClipPagePanel::CTNClipPagePanel(QWidget* parent)
    : QFrame(parent)
{
}

CTNClipPagePanel::~CTNClipPagePanel() = default;

void CTNClipPagePanel::initPanel()
{
    if (m_initialised)
        return;
    m_initialised = true;
    buildPanel();
}

void CTNClipPagePanel::takeSnapshot(STNCopyData* record) const
{
    getSelectedClipCopyData(record);
}

void CTNClipPagePanel::beginEdit()
{
    takeSnapshot(&m_before);
}

void CTNClipPagePanel::endEdit()
{
    takeSnapshot(&m_after);
    emit signalGenerateCmd();
    // A second end of the same gesture (a control that reports its release twice) then finds
    // nothing changed and records no second step.
    m_before = m_after;
}
