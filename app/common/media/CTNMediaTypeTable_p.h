#pragma once

#include "CTNMediaTypeUtils.h"

#include <QHash>

#include <mutex>

// The extension table behind CTNMediaTypeUtils: empty until the first lookup fills it, under a
// one-time guard, so that threads that look up at once all see it whole; read-only afterwards.
class CTNMediaTypeTable {
public:
    // The row of an upper-case extension.
    STNMediaFileType find(const QString& extension);

private:
    void addFileType(const QString& extension, qint32 fileType, const QString& mimeType);
    void initFileTypes();

    std::once_flag m_filled;
    QHash<QString, STNMediaFileType> m_types;
};
