#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// One key of the application's settings store, through a store object of its own that writes the
// file when it goes.

// The stored value, or an invalid variant when the key is absent.
inline QVariant readSetting(const QString& key)
{
    return QSettings().value(key);
}

inline void writeSetting(const QString& key, const QVariant& value)
{
    QSettings().setValue(key, value);
}
