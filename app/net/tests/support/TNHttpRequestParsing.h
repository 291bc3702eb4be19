#pragma once

#include "CTNLoopbackHttpsServer.h"

#include <QByteArray>

// The loopback server's reading of HTTP/1.1 requests (Content-Length or chunked bodies) and of
// multipart/form-data bodies.

enum class ETNRequestRead { Incomplete, Complete, Malformed };

// Takes one whole request off the front of the buffer when it holds one.
ETNRequestRead takeHttpRequest(QByteArray& buffer, STNRecordedRequest& request);

// The parts of a multipart body by the boundary of its content type; none when it is not multipart.
QList<STNRecordedPart> parseMultipartBody(const QByteArray& contentType, const QByteArray& body);
