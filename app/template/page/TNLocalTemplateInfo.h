#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The information object of a template on this machine from the text of the "info.json" beside
// its package file: the file's object with a text "cover" made a path in the package's folder (left
// out when it would lead out of it), "srcPath" the package file and "uuid" its base name, whatever
// the file said. Text that is not JSON gives an empty object. Any thread.
QJsonObject localTemplateInfo(const QByteArray& infoText, const QString& templatePath);

// The base name that names a template package: its file name up to the first dot.
QString templateBaseName(const QString& templatePath);

// Whether the information object names a package file ("srcPath") that is no longer there: the
// template was deleted since its tile was made.
bool templatePackageIsGone(const QJsonObject& info);
