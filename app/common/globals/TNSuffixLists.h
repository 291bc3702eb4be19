#pragma once

#include <QString>
#include <QStringList>

// The file suffixes the application tells media apart by, in the order the lists are shown.

// Audio files that speech recognition accepts: "acc", "m4a", "mp3", "wma", "wav", "ogg".
const QStringList& speechAudioSuffixes();
// Video files that speech recognition accepts: "mp4", "mov", "avi", "m4v", "mkv", "mpg", "f4v",
// "flv", "rmvb".
const QStringList& speechVideoSuffixes();
// Images shown as animations: "webp", "gif".
const QStringList& animatedImageSuffixes();
// Name filters of a downloaded material's cover picture: "*.png", "*.jpg", "*.webp".
const QStringList& coverNameFilters();

// Whether speech recognition takes the file: its lower-cased suffix is in one of the two lists.
bool isSpeechMediaFile(const QString& path);
// Whether the file exists and its suffix, compared case-sensitively, names an animated image.
bool isAnimatedImageFile(const QString& path);
