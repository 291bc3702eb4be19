#pragma once

#include <QString>
#include <QStringList>

// The local paths that the parsers derive from server ids and addresses. Every part taken from a
// reply must be one entry name (TNSingleName.h), so that the path stays inside the caller's folder;
// otherwise there is no local path (the empty text) and nothing is fetched to it.

// An address without its query and fragment, the part that names the file.
QString addressPath(const QString& address);
// The last element of the text split at every "." (the whole text without a dot).
QString lastPartAfterDot(const QString& text);
// The last element of the text split at every "/".
QString lastPartAfterSlash(const QString& text);
// The first element of the text split at every ".".
QString firstPartBeforeDot(const QString& text);
// The folder (used as given, normally ending in "/") followed by the names joined with "/"; empty
// unless every name is a single entry name.
QString pathInFolder(const QString& folder, const QStringList& names);
