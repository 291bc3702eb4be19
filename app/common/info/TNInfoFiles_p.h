#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// What the info-file helpers share. Internal to the library.

// How a reader names its file-not-found record: "<reader>::strFilePath file not exists!" or
// "<reader> file[<path>] not exists!".
enum class EMissingFileRecord { Plain, WithPath };

// The file's JSON object; nothing, after one error record named by the reader ("<reader>::open
// file failed!", "<reader> file is empty!", "<reader> json error:[<parser text>]" or the missing
// file's), when it cannot be read or holds no object.
std::optional<QJsonObject> readInfoFile(const QString& path, const char* reader, EMissingFileRecord missing);
// The object as compact JSON in place of the file in one rename; false, the file as it was, when
// any step fails.
bool saveInfoFile(const QString& path, const QJsonObject& object);

// The key sets of a template's description: the package's full one, the simple one of an export's
// output folder, that of a downloaded template, and that of the interflow file.
enum class ETemplateForm { Full, Simple, Downloaded, Interflow };
struct STNTemplateInfo;
QJsonObject templateMembers(const STNTemplateInfo& info, ETemplateForm form);
