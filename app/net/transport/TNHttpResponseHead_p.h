#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// The status line and headers of an HTTP/1.x reply, as a download reads them off its connection.
struct STNHttpResponseHead {
    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The first value of the header, whatever the case of its name; empty when it is missing.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

enum class ETNHeadRead { Incomplete, Complete, Malformed };

// Takes one reply head off the front of the buffer when it holds a whole one. A head longer than
// 64 KiB, a status line that is not HTTP/1.x with a status of three digits from 100, or a header line without a
// name is malformed.
ETNHeadRead takeHttpResponseHead(QByteArray& buffer, STNHttpResponseHead& head);
