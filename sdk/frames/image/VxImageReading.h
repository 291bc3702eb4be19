#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

#include <QImage>
#include <QSize>

#include <cstdint>

class QImageReader;

// Still images through Qt's image reader, from memory or from a path; paths that begin with ":/"
// are files of the SDK's resource bundles. Reentrant: each call uses only its arguments.

// How the decoder reads an image at a smaller size, as the file's header tells: not at all (the
// whole image is decoded, and the read scales that); keeping only the smaller picture and a few of
// the file's rows (PNGs of 8-bit RGB, RGBA or grey with alpha that are not interlaced, sequential
// JPEGs of one scan, SVG); or holding all of the image's data while it makes the smaller picture
// (the other PNGs and JPEGs), which costs about as much as the whole image.
enum class EVxReducedDecode { None, Streamed, WholeHeld };

struct SVxImageInfo {
    CVxByteArray formatName; // the reader's format, such as "png"
    int width = 0;
    int height = 0; // never negative
    int displayRotation = 0; // quarter turns
    bool mirrored = false;
    int imageCount = 0; // more than 1 for an animation; 0 when the reader cannot tell
    EVxReducedDecode reducedDecode = EVxReducedDecode::None;
    // The canvas the decoder draws every frame on, when it declares one (a GIF's screen), which may
    // be larger than the image's size as the decoder gives it.
    int canvasWidth = 0;
    int canvasHeight = 0;
};

// Inclusive edges: the QRect is (left, top, right - left + 1, bottom - top + 1).
struct SVxImageRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Scale modes of the scaled reads: stretch to the size, fit inside it, or (any other) cover it.
enum EVxImageScaleMode { VxImageScaleStretch = 0, VxImageScaleFit = 1, VxImageScaleCover = 2 };

// Reads the header only, not the pixels.
void VxReadImageInfo(QImageReader& reader, SVxImageInfo* outInfo);
bool VxDetectImageInfoFromData(const CVxByteArray& data, SVxImageInfo* outInfo);
bool VxDetectImageInfoFromFile(const CVxString& path, SVxImageInfo* outInfo);

// The most pixels an image may declare (a GIF: its canvas) and still be read: the pixel limit
// (VxImagePixelLimit.h) for a decoder that decodes it whole; for one that reads it at a smaller
// size, 16 times the limit when it streams (4 times smaller each way at the most) and 4 times the
// limit when it holds the whole image's data meanwhile. Every road that reads a picture checks
// its header against this before anything is decoded.
std::uint64_t VxLargestDeclaredImagePixels(const SVxImageInfo& info);

// The size an image is decoded at when it is read whole: its own, or, when it is above the pixel
// limit, the largest size of its shape within the limit if its decoder reads it smaller and it
// declares no more than VxLargestDeclaredImagePixels (a photo of more megapixels than the timeline
// holds). Empty, logged as "Image size <w>x<h> is too large! <source>", when the image is refused:
// nothing of it is decoded.
QSize VxDecodedImageSize(const SVxImageInfo& info, const CVxString& source);

// The reads below read an image above the pixel limit as though it had its VxDecodedImageSize, or
// give a null image when it is refused.

// An empty size reads the image at its own size. A null image on failure.
QImage VxReadScaledImage(QImageReader& reader, bool autoTransform, const QSize& size, int scaleMode);
QImage VxReadImageFromData(const CVxByteArray& data, bool autoTransform, const QSize& size, int scaleMode);
QImage VxReadImageFromFile(const CVxString& path, bool autoTransform, const QSize& size, int scaleMode);

// The region is in the image's own pixels; above the pixel limit it is read at the smaller scale.
// A region reaching past the image warns "ROI is out of bound!" on Qt's channel and reads the part
// inside; an inverted region gives a null image before anything is opened.
QImage VxReadImageRegion(QImageReader& reader, const SVxImageRegion& region);
QImage VxReadImageRegionFromData(const CVxByteArray& data, const SVxImageRegion& region);
QImage VxReadImageRegionFromFile(const CVxString& path, const SVxImageRegion& region);
