#pragma once

#include "TNDraftSave.h"

#include <QThread>

// A draft save whose files are written off the GUI thread: the constructor, on the GUI thread,
// makes the bytes (the documents and the cover are read from the timelines there); run only
// writes them, one save at a time with every other.
class CTNSaveDraftThread : public QThread {
    Q_OBJECT

public:
    CTNSaveDraftThread(CTNEngineManager& bridge, const STNDraftSaveRequest& request, QObject* parent = nullptr);

signals:
    void signale_saveFinished(bool success);

protected:
    void run() override;

private:
    STNDraftWrite m_write;
    bool m_prepared = false;
};
