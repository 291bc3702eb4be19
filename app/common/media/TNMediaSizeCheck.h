#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// What the header of a media file says of its size before anything of it is decoded, and whether
// the SDK's decoders read it at all: a picture (a GIF: the canvas its frames are drawn on) within
// the most pixels the SDK reads it from (VxImageReading.h's VxLargestDeclaredImagePixels), a
// video's frames within what FFmpeg's decoders take. Every road that reads a file of the user's
// (import, reload and relink, covers and thumbnails, drafts that name one) asks this first, so
// that a file of a few bytes that declares gigabytes of pixels is refused, and said to be, rather
// than decoded. Any thread but for the texts, which are made on the GUI thread.
struct STNMediaSize {
    bool readable = true;
    QSize declared;
    // For a picture that is not readable: the largest of its shape that would be read.
    QSize largestReadable;
};

// A file whose header cannot be read at all counts as readable here: its reading fails on its own.
STNMediaSize pictureSizeOf(const QString& path);
STNMediaSize videoSizeOf(int width, int height);

// Why the file is not taken, and what the user can do, in one or two sentences naming the file.
QString pictureTooLargeText(const QString& fileName, const STNMediaSize& size);
QString videoTooLargeText(const QString& fileName, const STNMediaSize& size);

// A picture file as the screen shows it (a tile's cover, a template's, a material's), read through
// the SDK no larger than the box needs (its mode one of VxImageReading.h's, the file's orientation
// applied); null for a file that cannot be read and for one whose header declares too much.
QImage readPictureForBox(const QString& path, const QSize& box, int scaleMode);
// Whether an animation may be played by Qt's own reader, which decodes the whole canvas of every
// frame: only when the SDK would read it too.
bool isAnimationReadable(const QString& path);
