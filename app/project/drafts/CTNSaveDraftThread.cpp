#include "CTNSaveDraftThread.h"

CTNSaveDraftThread::CTNSaveDraftThread(CTNEngineManager& bridge, const STNDraftSaveRequest& request, QObject* parent)
    : QThread(parent)
    , m_prepared(prepareDraftSave(bridge, request, &m_write))
{
}

void CTNSaveDraftThread::run()
{
    emit signale_saveFinished(m_prepared && writeDraft(m_write));
}
