#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// Which files under a folder (the cache) the drafts still need: a clean-up leaves them, so that no
// draft opens with a clip or a material missing.
struct STNNamedByDrafts {
    // The paths under the folder, cleaned (QDir::cleanPath).
    QSet<QString> files;
    // Every value that is a single name (no "/"): among them the ids by which a draft names the
    // packages of its materials, which the cache keeps in folders of those names.
    QSet<QString> names;
};

// Adds what the document names: the values of its XML attributes and texts, or of its JSON
// strings, wherever the folder's path stands in one of them, and the values that are single names.
// A document that is neither XML nor JSON names nothing.
void addNamedBy(const QByteArray& document, const QString& folder, STNNamedByDrafts* named);
// What the local drafts name: the XML and JSON files directly in each folder of the drafts root
// (every aspect ratio's document, the cloud info file).
STNNamedByDrafts namedByDrafts(const QString& draftsRoot, const QString& folder);
