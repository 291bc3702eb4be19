#pragma once

#include <QFile>
#include <QString>

// The file a download streams into: "<complete base name>_temp.<suffix>" beside the target, which
// takes the target's name (replacing it in one step) only once the whole reply has been written.
// Until then the target stays as it was; a download that does not commit leaves no temporary file.
// Used by one transport, in its thread.
class CTNDownloadTarget {
public:
    explicit CTNDownloadTarget(const QString& targetPath);
    ~CTNDownloadTarget();

    CTNDownloadTarget(const CTNDownloadTarget&) = delete;
    CTNDownloadTarget& operator=(const CTNDownloadTarget&) = delete;

    static QString temporaryPathFor(const QString& targetPath);

    // Creates the temporary file, emptying one that an earlier run left behind.
    bool open();
    bool write(const char* data, qint64 size);
    // Flushes and closes the temporary file and gives it the target's name.
    bool commit();
    // Removes the temporary file; the target is not touched.
    void discard();
    // Why the last call failed, for the response.
    QString errorText() const { return m_errorText; }

private:
    bool fail(const QString& text);

    QString m_targetPath;
    QFile m_file;
    bool m_committed = false;
    QString m_errorText;
};
