#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Qt's JSON reader over text from outside: server replies and the files of downloaded packages. Two
// kinds of text are refused before Qt 5.15's reader sees them: a raw NUL byte, which JSON text never
// holds and which in a key takes that reader apart badly enough to abort the program, and an object
// that repeats a key, whose earlier values that reader leaks. The error then says IllegalValue at the
// NUL or at the repeated key, as for any other text that is no JSON. Any thread.
QJsonDocument readOutsideJson(const QByteArray& text, QJsonParseError* error = nullptr);
