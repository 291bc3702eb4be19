#pragma once

#include <QJsonObject>
#include <QString>

// Small helpers of the reply parsers and the material lists. Any thread.

// A member's value as text: a whole number within 32 bits gives its decimal digits and any other
// number "0"; a string gives itself; true gives "1" and false "0"; a missing member, null, an
// array or an object give the empty text.
QString valueAsString(const QJsonObject& object, const QString& key);

// The folder a downloaded package unpacks into: the file's absolute folder, "/" and its name up to
// the first dot ("/x/y/pack.1.2.zip" gives "/x/y/pack").
QString unpackFolderFor(const QString& filePath);
