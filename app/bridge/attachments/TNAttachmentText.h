#pragma once

#include <QString>

class CVxProjObject;

// The text attachments the application keeps on SDK model objects ("clipTag", "default",
// "TagFilter" and the like). Empty, or nothing, for a null object.
QString attachmentText(const CVxProjObject* object, const QString& key);
void setAttachmentText(CVxProjObject* object, const QString& key, const QString& value);
