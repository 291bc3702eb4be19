/*
 * Writes description files into the temporary folder and wraps child elements in a storyboard
 * root.
 */
#include "StoryboardContextTesting.h"

#include <QFile>

CVxString StoryboardFiles::write(const char* name, const std::string& text) const
{
    QFile file(m_folder.filePath(QString::fromUtf8(name)));
    // Truncating lets a second write replace the first. If opening fails, the path is returned all
    // the same.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.data(), qint64(text.size()));
    return path(name);
}

CVxString StoryboardFiles::path(const char* name) const
{
    return CVxString::fromUtf8(m_folder.filePath(QString::fromUtf8(name)).toUtf8().constData());
}

std::string StoryboardDocument(const std::string& children)
{
    return "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">" + children + "</storyboard>";
}
