/*
 * Puts graph text on disk for tests that need a path.
 */
#include "GraphDescriptionFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

CVxString WriteGraphDescriptionFile(const QTemporaryDir& folder, const char* name, const char* text)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
    // The local QFile closes on return, so the text is flushed before the caller opens it.
    return CVxString::fromUtf8(path.toUtf8().constData());
}
