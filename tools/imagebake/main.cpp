// imagebake: makes the application's PNG pictures at build time, from our own SVG sources or as one
// solid colour, so that no binary art is checked in.
//   imagebake svg <source.svg> <width> <height> <output.png>
//   imagebake solid <width> <height> <#AARRGGBB> <output.png>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: imagebake svg <source.svg> <width> <height> <output.png>\n"
        "       imagebake solid <width> <height> <#AARRGGBB> <output.png>\n");
    return 2;
}

bool readSize(const char* widthText, const char* heightText, QSize* size)
{
    bool widthOk = false;
    bool heightOk = false;
    *size = QSize(QString::fromLatin1(widthText).toInt(&widthOk), QString::fromLatin1(heightText).toInt(&heightOk));
    return widthOk && heightOk && !size->isEmpty();
}

int save(const QImage& image, const char* path)
{
    if (image.save(QString::fromLocal8Bit(path), "PNG"))
        return 0;
    std::fprintf(stderr, "imagebake: cannot write %s\n", path);
    return 1;
}

int renderSvg(const char* source, const QSize& size, const char* output)
{
    QSvgRenderer renderer(QString::fromLocal8Bit(source));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "imagebake: %s is no SVG picture\n", source);
        return 1;
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return save(image, output);
}

int fillSolid(const QSize& size, const char* colourText, const char* output)
{
    const QColor colour(QString::fromLatin1(colourText));
    if (!colour.isValid()) {
        std::fprintf(stderr, "imagebake: %s is no colour\n", colourText);
        return 1;
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return save(image, output);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return usage();
    QSize size;
    if (std::strcmp(argv[1], "svg") == 0 && readSize(argv[3], argv[4], &size))
        return renderSvg(argv[2], size, argv[5]);
    if (std::strcmp(argv[1], "solid") == 0 && readSize(argv[2], argv[3], &size))
        return fillSolid(size, argv[4], argv[5]);
    return usage();
}
