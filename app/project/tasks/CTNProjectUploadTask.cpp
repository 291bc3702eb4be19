#include "CTNProjectUploadTask.h"

CTNProjectUploadTask::CTNProjectUploadTask(std::int64_t uploadTime)
    : m_uploadTime(uploadTime)
{
}

void CTNProjectUploadTask::stopTask()
{
    deleteLater();
}
