#pragma once

// Test-only: another copy of the program in the middle of an export (ExportPartHolder.cpp), with
// the part file it made for the target; killed as a program is killed while it exports, or let end.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>

class CExportingProgram {
public:
    explicit CExportingProgram(const QString& target)
    {
        m_process.start(QStringLiteral(EXPORT_PART_HOLDER), { target });
        if (m_process.waitForStarted(30000) && m_process.waitForReadyRead(30000))
            m_partPath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        EXPECT_FALSE(m_partPath.isEmpty())
            << "no export into " << target.toStdString() << ": " << m_process.readAllStandardError().toStdString();
    }
    ~CExportingProgram()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }
    CExportingProgram(const CExportingProgram&) = delete;
    CExportingProgram& operator=(const CExportingProgram&) = delete;

    const QString& partPath() const { return m_partPath; }
    void kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        EXPECT_TRUE(m_process.waitForFinished(30000));
    }

private:
    QProcess m_process;
    QString m_partPath;
};
