// svgrender picture <source.svg> <picture.png>
//   Draws the SVG at its own size into a PNG with an alpha channel.
// svgrender frames <source.svg> <folder>
//   Draws each frame of an animated SVG (SvgFrames.h) at the document's size as
//   <folder>/frame-000.png, frame-001.png, ... for the ffmpeg command to join.
#include "SvgFrames.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "svgrender: %s\n", message.toLocal8Bit().constData());
    return 1;
}

bool render(const QByteArray& svg, const QString& output, QString* error)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        *error = QStringLiteral("not a valid SVG document");
        return false;
    }
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(output, "PNG")) {
        *error = QStringLiteral("cannot write ") + output;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return fail(QStringLiteral("usage: svgrender picture|frames <source.svg> <output>"));
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString sourcePath = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + sourcePath);
    const QByteArray svg = source.readAll();
    QString error;
    if (mode == QLatin1String("picture"))
        return render(svg, output, &error) ? 0 : fail(sourcePath + QStringLiteral(": ") + error);
    if (mode != QLatin1String("frames"))
        return fail(QStringLiteral("unknown mode ") + mode);

    const SSvgFrames frames = splitSvgFrames(svg);
    if (!frames.error.isEmpty())
        return fail(sourcePath + QStringLiteral(": ") + frames.error);
    QDir folder(output);
    if (!folder.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make ") + output);
    for (const QString& stale : folder.entryList({ QStringLiteral("frame-*.png") }, QDir::Files))
        folder.remove(stale);
    for (int i = 0; i < frames.documents.size(); ++i) {
        const QString name = QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0'));
        if (!render(frames.documents.at(i), folder.filePath(name), &error))
            return fail(sourcePath + QStringLiteral(": ") + error);
    }
    return 0;
}
