#pragma once

// Test-only: the file chooser answered with one file while the object lives.

#include "TNFileDialogs.h"

class CTNChosenFile : public ITNFileDialogProvider {
public:
    explicit CTNChosenFile(const QString& path)
        : m_path(path)
        , m_previous(setFileDialogProvider(this))
    {
    }
    ~CTNChosenFile() override { setFileDialogProvider(m_previous); }
    CTNChosenFile(const CTNChosenFile&) = delete;
    CTNChosenFile& operator=(const CTNChosenFile&) = delete;

    QString selectFile(const QString&, const QString&) override { return m_path; }
    QStringList selectFiles(const QString&, const QString&) override { return {}; }
    QString selectExportPath(const QString&) override { return QString(); }

private:
    QString m_path;
    ITNFileDialogProvider* m_previous;
};
