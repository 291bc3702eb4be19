#pragma once

#include <QPixmap>
#include <QString>

// The picture at the path, kept in QPixmapCache under the path itself: QPixmap's own loading looks
// the file's time up on every call, which tiles made by the hundred feel. For pictures that do not
// change while the program runs (the resource bundle's). GUI thread only.
QPixmap resourcePicture(const QString& path);
