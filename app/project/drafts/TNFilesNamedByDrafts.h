#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// Which files under a folder (the cache) the drafts still need: a clean-up leaves them, so that no
// draft opens with a clip missing.

// Adds to files every path under folder that the document names: the values of its XML attributes
// and texts, or of its JSON strings, wherever the folder's path stands in one of them. Paths are
// added cleaned (QDir::cleanPath); a document that is neither XML nor JSON names nothing.
void addFilesNamedUnder(const QByteArray& document, const QString& folder, QSet<QString>* files);
// The paths under folder that the local drafts name: the XML and JSON files directly in each folder
// of the drafts root (every aspect ratio's document, the cloud info file).
QSet<QString> filesDraftsNameUnder(const QString& draftsRoot, const QString& folder);
