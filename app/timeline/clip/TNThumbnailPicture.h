#pragma once

#include <QImage>
#include <QString>

// A picture file as a clip view's thumbnail: decoded no larger than the thumbnail needs, within the
// SDK's pixel limit, turned by the display rotation code (1 a quarter turn, 3 three quarters; the
// others leave it as it is) and cropped to the thumbnail's shape. Null for a file that cannot be
// read and for a picture above the pixel limit that its decoder cannot decode smaller. Any thread.
QImage readThumbnailPicture(const QString& path, int displayRotation = 0);
