#pragma once

// The fixture of the tests that talk to the loopback server: the server, trusted through the
// setting the program reads, and a folder of the test's own. Header only (the library itself is
// free of GoogleTest, for the benchmarks).

#include "CTNHTTPSynchronization.h"
#include "CTNHttpTaskParameter.h"
#include "CTNLoopbackHttpsServer.h"
#include "TNNetworkTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TNLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { trustTestAuthority(m_server); }
    void TearDown() override { forgetTestAuthority(); }

    // Runs the request on this thread, as the login does, and answers a copy of its response.
    static CTNHttpTaskResponse runInline(CTNHttpTaskParameter& task)
    {
        CTNHTTPSynchronization transport;
        transport.setTask(&task);
        transport.execute();
        return *task.getResponse();
    }

    static std::unique_ptr<CTNHttpTaskParameter> request(
        int kind, const QString& url, const QString& taskId = QStringLiteral("task"))
    {
        auto task = std::make_unique<CTNHttpTaskParameter>();
        task->setTaskId(taskId);
        task->setTaskType(kind);
        task->setUrl(url);
        return task;
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    CTNLoopbackHttpsServer m_server;
    QTemporaryDir m_folder;
};
