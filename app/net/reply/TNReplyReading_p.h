#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The reading rules that every reply parser shares. Each reads one member of an object into a
// field; unless a rule says otherwise a missing member, or one of another JSON type, leaves the
// field as it was. Numbers out of a field's range are clamped rather than wrapped.

// A whole number within 32 bits, else 0.
int integerValue(const QJsonValue& value);

// A JSON string.
void readString(const QJsonObject& object, const char* key, QString& field);
// Any present member, as its string (empty for a value that is not a string).
void readAnyAsString(const QJsonObject& object, const char* key, QString& field);
// A JSON number, by integerValue.
void readInteger(const QJsonObject& object, const char* key, int& field);
void readInteger(const QJsonObject& object, const char* key, qint64& field);
// A JSON number, truncated toward zero.
void readTruncated(const QJsonObject& object, const char* key, int& field);
void readTruncated(const QJsonObject& object, const char* key, qint64& field);
// A JSON string holding a number, truncated toward zero; 0 when the text is not a number.
void readNumericString(const QJsonObject& object, const char* key, int& field);
// A JSON boolean.
void readBoolean(const QJsonObject& object, const char* key, bool& field);

// The text form (valueAsString), always assigned: the member's text, or the empty text.
QString textForm(const QJsonObject& object, const char* key);
// A value as an object; any other value reads as an empty object.
QJsonObject objectOf(const QJsonValue& value);

// The number truncated toward zero and clamped to the type's range.
template <typename Integer> Integer truncatedNumber(double number);
