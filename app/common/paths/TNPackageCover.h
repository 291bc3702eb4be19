#pragma once

#include <QPixmap>
#include <QString>

// The cover picture of a downloaded material package: the first picture file ("*.png", "*.jpg",
// "*.webp", by name) in the package's folder of the effect cache, the effect cache folder, the
// asset type number and the package id joined by "/". A null pixmap when there is none or when
// the id is not one plain folder name. GUI thread (it makes a QPixmap).
QPixmap getPackageCoverPixmap(const QString& packageId, int assetType);
