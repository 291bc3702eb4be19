#pragma once

#include <QIODevice>

class CVxFileDevice;

// A read-only Qt device over an SDK file device, for Qt readers (QImageReader) that take only a
// QIODevice; it lets them read ":/" resources, which only the SDK's resource engine can open. The
// adapter neither owns, opens nor closes the file, which must stay alive and open while the adapter
// is used, by the same one thread. Qt buffers the reads in its own chunks, so the file's position
// runs ahead of the adapter's. Warnings go to Qt's message output.
class CVxFileIODevice : public QIODevice {
public:
    // file may be null: then the adapter cannot be opened.
    explicit CVxFileIODevice(CVxFileDevice* file);
    ~CVxFileIODevice() override;

    // Read access only, and only over an open file.
    bool open(OpenMode mode) override;
    qint64 size() const override;
    bool seek(qint64 pos) override;
    // Also waits for the bytes that Qt has read ahead.
    bool atEnd() const override;
    bool canReadLine() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    CVxFileDevice* m_file;
};
