#pragma once

#include <QObject>

#include <memory>

// The registry of the running cloud project transfers, one of the process. Transfers join it as
// their tasks are built; until then it holds none, and the windows that ask whether an upload runs
// before they close hear that none does.
//
// Threads: GUI thread only.
class CTNProjectTaskManager : public QObject {
    Q_OBJECT

public:
    static CTNProjectTaskManager* getInstance();
    // Ends every registered task with the manager; the next getInstance makes an empty one.
    static void destroyInstance();
    ~CTNProjectTaskManager() override;

    bool hasUploadTask() const { return m_uploadTaskCount > 0; }

private:
    CTNProjectTaskManager() = default;

    int m_uploadTaskCount = 0;
    static std::unique_ptr<CTNProjectTaskManager> s_instance;
};
