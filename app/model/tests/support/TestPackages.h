#pragma once

// Packages the tests and fuzz targets install into a streaming context for 16:9 timelines: a
// sticker (a red square with the given sound as its sound) and a compound caption (two texts,
// "Title" and "Sub").

#include <QString>

class CVxStreamingContext;

extern const char kTestStickerId[];
extern const char kTestCompoundCaptionId[];
bool installTestStickerAndCompoundCaption(CVxStreamingContext& context, const QString& sound);

// The folder of a package of the type with its info.json (and the further keys, each led by ", ");
// empty when it cannot be made.
QString installTestPackage(CVxStreamingContext& context, int type, const char* id, const QString& keys);
bool writeTestText(const QString& path, const QString& text);
