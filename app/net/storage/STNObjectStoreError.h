#pragma once

#include <QByteArray>
#include <QString>

// Why the object store refused a request, as its XML error body says:
// <Error><Code>…</Code><Message>…</Message><RequestId>…</RequestId>…</Error>.
struct STNObjectStoreError {
    QString code;
    QString message;
    QString requestId;

    // Reads the body's Code, Message and RequestId; false, leaving the record as it was, for a body
    // that is not such an error or is larger than 64 KiB.
    bool parse(const QByteArray& body);
};
