#include "VxImageDifference.h"

#include <cstdlib>

double VxMeanColourDifference(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return 255.0;
    const QImage first = a.convertToFormat(QImage::Format_RGB888);
    const QImage second = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0.0;
    for (int y = 0; y < first.height(); ++y) {
        const uchar* p = first.constScanLine(y);
        const uchar* q = second.constScanLine(y);
        for (int x = 0; x < first.width() * 3; ++x)
            sum += std::abs(int(p[x]) - int(q[x]));
    }
    return sum / (double(first.width()) * first.height() * 3);
}

double VxMeanColourLevel(const QImage& image)
{
    QImage black(image.size(), QImage::Format_RGB888);
    black.fill(Qt::black);
    return VxMeanColourDifference(image, black);
}
