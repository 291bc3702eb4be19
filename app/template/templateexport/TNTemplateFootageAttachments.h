#pragma once

#include <QString>

class CTNClip;

// The clip attachments by which a template's description knows its footage, and the media type
// the bridge gives a picture.
namespace templateFootageKey {
inline const QString kId = QStringLiteral("ZVTemplate-FootageId");
inline const QString kType = QStringLiteral("ZVTemplate-FootageType");
inline const QString kNeedReverse = QStringLiteral("ZVTemplate-FootageNeedReverse");
inline const QString kCanReplace = QStringLiteral("ZVTemplate-FootageCanReplace");
inline const QString kName = QStringLiteral("ZVTemplate-FootageName");
inline const QString kM3u8Name = QStringLiteral("ZVTemplate-FootageM3U8Name");
} // namespace templateFootageKey

constexpr int kTemplateImageMediaType = 2;

// Sets the attachment only when the clip carries no value for the key yet.
void setFootageAttachmentWhenEmpty(CTNClip& clip, const QString& key, const QString& value);
