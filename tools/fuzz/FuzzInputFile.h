#pragma once

// What the fuzz targets of file readers share: the input written to a file of its own.
#include "CVxString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// The path of a file in a folder of this process that holds exactly the input.
inline CVxString fuzzInputFile(const std::uint8_t* data, std::size_t size, const char* name)
{
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return CVxString::fromUtf8(path.toUtf8());
}
