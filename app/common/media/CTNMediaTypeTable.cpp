#include "CTNMediaTypeTable_p.h"

STNMediaFileType CTNMediaTypeTable::find(const QString& extension)
{
    std::call_once(m_filled, [this] { initFileTypes(); });
    return m_types.value(extension);
}

void CTNMediaTypeTable::addFileType(const QString& extension, qint32 fileType, const QString& mimeType)
{
    m_types.insert(extension, STNMediaFileType { fileType, mimeType });
}

void CTNMediaTypeTable::initFileTypes()
{
    struct SRow {
        const char* extension;
        qint32 fileType;
        const char* mimeType;
    };
    static const SRow rows[] = {
        { "MP3", 1, "audio/mpeg" },
        { "M4A", 2, "audio/mp4" },
        { "WAV", 3, "audio/x-wav" },
        { "AMR", 4, "audio/amr" },
        { "AWB", 5, "audio/amr-wb" },
        { "WMA", 6, "audio/x-ms-wma" },
        { "OGG", 7, "application/ogg" },
        { "MID", 11, "audio/midi" },
        { "XMF", 11, "audio/midi" },
        { "RTTTL", 11, "audio/midi" },
        { "SMF", 12, "audio/sp-midi" },
        { "IMY", 13, "audio/imelody" },
        { "MP4", 21, "video/mp4" },
        { "M3U8", 21, "video/M3U8" },
        { "M4V", 22, "video/m4v" },
        { "F4V", 22, "video/f4v" },
        { "MPG", 22, "video/mpg" },
        { "MOV", 26, "video/mov" },
        { "3GP", 23, "video/3gpp" },
        { "3GPP", 23, "video/3gpp" },
        { "3G2", 24, "video/3gpp2" },
        { "3GPP2", 24, "video/3gpp2" },
        { "WMV", 25, "video/x-ms-wmv" },
        { "JPG", 31, "image/jpeg" },
        { "JPEG", 31, "image/jpeg" },
        { "GIF", 32, "image/gif" },
        { "PNG", 33, "image/png" },
        { "BMP", 34, "image/x-ms-bmp" },
        { "WBMP", 35, "image/vnd.wap.wbmp" },
        { "M3U", 41, "audio/x-mpegurl" },
        { "PLS", 42, "audio/x-scpls" },
        { "WPL", 43, "application/vnd.ms-wpl" },
        { "JSON", 44, "text/plain" },
        { "TXT", 45, "text/plain" },
        { "PROJECT", 45, "text/plain" },
        { "XML", 45, "text/plain" },
    };
    for (const SRow& row : rows)
        addFileType(QString::fromLatin1(row.extension), row.fileType, QString::fromLatin1(row.mimeType));
}
