// What uploads and downloads report back to the bridge, delivered as their queued signals are.
#include "BridgeTesting.h"

#include <QMetaObject>
#include <QSignalSpy>

namespace {

using CTNEngineManagerTransfersTest = BridgeTest;

STNUploadCertificate certificate(const char* host, const char* path, const char* project)
{
    STNUploadCertificate entry;
    entry.host = QLatin1String(host);
    entry.relativePath = QLatin1String(path);
    entry.projectId = QLatin1String(project);
    entry.objectId = QStringLiteral("object");
    return entry;
}

void deliverUpload(CTNEngineManager* bridge, const map_upload_task& result)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(bridge, "receiveUploadResults", Q_ARG(map_upload_task, result)));
}

TEST_F(CTNEngineManagerTransfersTest, OnlyTheAwaitedUploadKeySetsTheResults)
{
    EXPECT_EQ(bridge()->getUploadState(), -1);
    bridge()->setAwaitedUploadKey(QStringLiteral("Key"));
    // Keys compare exactly: another case is another key.
    deliverUpload(bridge(), { { "key", certificate("https://a", "x", "P0") }, { "", certificate("https://b", "y", "P1") } });
    EXPECT_EQ(bridge()->getUploadState(), -1);
    EXPECT_TRUE(bridge()->getUploadedObjectAddress().isEmpty());

    deliverUpload(bridge(), { { "Key", certificate("https://host", "dir/file.mp4", "P2") } });
    EXPECT_EQ(bridge()->getUploadState(), CTNEngineManager::kUploadFinished);
    EXPECT_EQ(bridge()->getUploadedObjectAddress(), "https://host/dir/file.mp4");
    EXPECT_EQ(bridge()->getUploadedProjectId(), "P2");

    deliverUpload(bridge(), {});
    EXPECT_EQ(bridge()->getUploadState(), CTNEngineManager::kUploadEmpty);
    EXPECT_EQ(bridge()->getUploadedProjectId(), "P2");
}

TEST_F(CTNEngineManagerTransfersTest, OnlyTheAwaitedDownloadIsReported)
{
    QSignalSpy finished(bridge(), &CTNEngineManager::signal_finishDownloadFile);
    bridge()->setAwaitedDownloadTaskId(QStringLiteral("T1"));
    const auto deliver = [&](const char* task, bool result, const char* message) {
        ASSERT_TRUE(QMetaObject::invokeMethod(bridge(), "receiveDowloadResults", Q_ARG(QString, QLatin1String(task)),
            Q_ARG(bool, result), Q_ARG(QString, QLatin1String(message))));
    };
    deliver("T2", true, "");
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(log.contains("download task[T2] error!"));
    deliver("T1", false, "no route");
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(bridge()->getDownloadResult());
    EXPECT_TRUE(log.contains("task:[T1] download failed:[no route]!"));
    deliver("T1", true, "");
    EXPECT_EQ(finished.count(), 2);
    EXPECT_TRUE(bridge()->getDownloadResult());
    deliver("", true, "");
    EXPECT_EQ(finished.count(), 2);
}

} // namespace
