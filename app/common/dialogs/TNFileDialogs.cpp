#include "TNFileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("TNFileDialogs", text);
}

class CSystemFileDialogs : public ITNFileDialogProvider {
public:
    QString selectFile(const QString& filter, const QString& dir) override
    {
        return QFileDialog::getOpenFileName(nullptr, translated("Select file"), dir, filter, nullptr, QFileDialog::ReadOnly);
    }
    QStringList selectFiles(const QString& filter, const QString& dir) override
    {
        return QFileDialog::getOpenFileNames(nullptr, translated("Select file"), dir, filter, nullptr, QFileDialog::ReadOnly);
    }
    QString selectExportPath(const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(nullptr, translated("Select export path"), dir, QFileDialog::ReadOnly);
    }
};

CSystemFileDialogs g_systemDialogs;
// GUI thread only, like the dialogs themselves.
ITNFileDialogProvider* g_provider = &g_systemDialogs;

} // namespace

ITNFileDialogProvider* setFileDialogProvider(ITNFileDialogProvider* provider)
{
    ITNFileDialogProvider* previous = g_provider;
    g_provider = provider ? provider : &g_systemDialogs;
    return previous;
}

QString selectFile(const QString& filter, const QString& dir)
{
    return g_provider->selectFile(filter, dir);
}

QStringList selectFiles(const QString& filter, const QString& dir)
{
    return g_provider->selectFiles(filter, dir);
}

QString selectExportPath(const QString& dir)
{
    return g_provider->selectExportPath(dir);
}
