#pragma once

#include <QString>
#include <QStringList>

// Where the file choosers get their answers: the system's file dialogs, or what a test puts in
// their place. An empty answer means the user cancelled.
class ITNFileDialogProvider {
public:
    virtual ~ITNFileDialogProvider() = default;
    virtual QString selectFile(const QString& filter, const QString& dir) = 0;
    virtual QStringList selectFiles(const QString& filter, const QString& dir) = 0;
    virtual QString selectExportPath(const QString& dir) = 0;
};

// Installs the provider (null: the system's dialogs again) and answers the one it replaced. The
// caller keeps ownership.
ITNFileDialogProvider* setFileDialogProvider(ITNFileDialogProvider* provider);

// One file to open ("Select file", read-only), in the start folder, of the name filter.
QString selectFile(const QString& filter, const QString& dir);
// Several files to open, the same way.
QStringList selectFiles(const QString& filter, const QString& dir);
// A folder to export to ("Select export path").
QString selectExportPath(const QString& dir);
