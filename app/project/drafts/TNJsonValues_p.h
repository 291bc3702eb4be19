#pragma once

#include <QJsonValue>
#include <QString>

#include <cstdint>

// Members of the drafts' JSON files read by their forms.

// A number truncated to 64 bits; 0 for one beyond their range or any other value.
std::int64_t jsonInteger(const QJsonValue& value);
// A string as it is; empty for any other value.
QString jsonString(const QJsonValue& value);
// A string as it is, a boolean as "1" or "0", a number as the digits of its 64-bit integer;
// empty for any other value.
QString jsonText(const QJsonValue& value);
