#pragma once

// Packages the tests and fuzz targets install into a streaming context for 16:9 timelines: a
// sticker (a red square with the given sound as its sound) and a compound caption (two texts,
// "Title" and "Sub").

#include <QString>

class CVxStreamingContext;

extern const char kTestStickerId[];
extern const char kTestCompoundCaptionId[];
bool installTestStickerAndCompoundCaption(CVxStreamingContext& context, const QString& sound);
// The compound caption alone, in the folder of the compound captions of a package manager that
// has not read it yet.
bool writeTestCompoundCaption(const QString& typeFolder);

// The folder of a package of the type with its info.json (and the further keys, each led by ", ");
// empty when it cannot be made.
QString installTestPackage(CVxStreamingContext& context, int type, const char* id, const QString& keys);
// The same in the folder of the type's installed packages.
QString writeTestPackage(const QString& typeFolder, const char* id, const QString& keys);
bool writeTestText(const QString& path, const QString& text);
