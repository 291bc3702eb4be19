#pragma once

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

// The settings file as another program, or the next run, reads it.

inline QString settingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ZelVan/Tarnelo.conf");
}

// What the file holds once everything stored so far is written.
inline QByteArray settingsFileBytes()
{
    QSettings().sync();
    QFile file(settingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void clearSettingsStore()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}
