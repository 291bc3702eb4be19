/*
 * Resolves names against the test's temporary folder and writes files there, giving out absolute
 * paths.
 */
#include "TextFiles.h"

#include <QDir>
#include <QFile>

CVxString TextFiles::Path(const std::string& name) const
{
    return CVxString::fromUtf8(QDir(m_folder.path()).absoluteFilePath(QString::fromStdString(name)).toUtf8());
}

CVxString TextFiles::Folder() const
{
    return CVxString::fromUtf8(QDir(m_folder.path()).absolutePath().toUtf8());
}

CVxString TextFiles::Write(const std::string& name, const std::string& bytes)
{
    const QString path = QDir(m_folder.path()).absoluteFilePath(QString::fromStdString(name));
    // Opening a file for writing does not create its folders, so a name such as "a/b.xml" needs
    // "a" made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), qint64(bytes.size()));
    return Path(name);
}
