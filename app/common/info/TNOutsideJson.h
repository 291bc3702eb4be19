#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Qt's JSON reader over text from outside: server replies and the files of downloaded packages. A
// raw NUL byte, which JSON text never holds, is refused before Qt 5.15's reader sees it: that
// reader takes a key with one apart badly enough to abort the program. The error then says
// IllegalValue at the byte's offset, as for any other text that is no JSON. Any thread.
QJsonDocument readOutsideJson(const QByteArray& text, QJsonParseError* error = nullptr);
