#pragma once

// Test-only: the file dialogs answered with the files a test chose, keeping what they were asked.

#include "TNFileDialogs.h"

class CTNChosenFiles : public ITNFileDialogProvider {
public:
    QString selectFile(const QString& filter, const QString&) override
    {
        askedFilter = filter;
        return file;
    }
    QStringList selectFiles(const QString& filter, const QString&) override
    {
        askedFilter = filter;
        return files;
    }
    QString selectExportPath(const QString&) override { return {}; }

    QStringList files;
    QString file;
    QString askedFilter;
};
