/*
 * Loads the picture only when the cache lacks it, at first or after eviction.
 */
#include "TNResourcePicture.h"

#include <QPixmapCache>

QPixmap resourcePicture(const QString& path)
{
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture = QPixmap(path);
        QPixmapCache::insert(path, picture);
    }
    return picture;
}
