#pragma once

#include "CVxByteArray.h"

#include <QIODevice>

// A read-only Qt device over a CVxByteArray, for Qt readers (QImageReader) that take only a
// QIODevice. It keeps a shared copy of the array, so the caller's later changes do not reach it and
// the caller may go on using its array on another thread; the adapter itself is used by one thread
// at a time. Reads are not buffered by Qt, since the bytes are in memory already. Warnings go to
// Qt's message output.
class CVxByteArrayIODevice : public QIODevice {
public:
    explicit CVxByteArrayIODevice(const CVxByteArray& data);
    ~CVxByteArrayIODevice() override;

    // Read access only.
    bool open(OpenMode mode) override;
    qint64 size() const override;
    // Anywhere from 0 to the size, both included.
    bool seek(qint64 pos) override;
    bool canReadLine() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    CVxByteArray m_data;
};
