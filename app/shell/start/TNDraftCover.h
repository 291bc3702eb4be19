#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A draft's cover picture ("cover.jpg" in its folder, whatever format it holds) decoded to fit the
// box, keeping its aspect ratio, so that a list of hundreds of drafts never holds a picture larger
// than its tile. Null for a file that cannot be read, and for a picture above the SDK's pixel limit
// that its decoder cannot decode at a smaller size. Any thread.
QImage readDraftCover(const QString& path, const QSize& box);
