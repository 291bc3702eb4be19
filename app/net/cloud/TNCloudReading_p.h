#pragma once

#include "SProjectInfo.h"
#include "SResourceInfo.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// How the cloud replies read their projects and resources.

// A time the server gives in seconds, as milliseconds; 0 when it is not a number of seconds that
// milliseconds can hold.
qint64 millisecondsFromSeconds(const QString& seconds);

// The replies that carry a project: the list also reads "duration"; the update reads "jobId" last.
enum class EProjectReply { List, Update };
SProjectInfo readProject(const QJsonObject& object, EProjectReply reply);

// The members of a resource, each by the text form but where the list reply reads a string.
enum class EResourceReply { List, Reverse, Info };
void readResourceFields(const QJsonObject& object, EResourceReply reply, SResourceInfo& resource);
// The local playlist, file and cover of a resource, named after its addresses, in the folder's
// subfolders (each one entry name, as every file name must be).
void deriveResourcePaths(const QString& folder, const QStringList& subfolders, SResourceInfo& resource);
// "thumbnails" and "thumbnailInfo".
void readResourceThumbnails(const QJsonObject& object, SResourceInfo& resource);
