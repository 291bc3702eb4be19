// A drag step of the speed curve editor, 400 by 150 pixels with the flat curve's five key points:
// - CurveEditorDragStep/Editor: one mouse move of the middle key point (moved, its two segments
//   made again, the time line placed), the curve text formatted as the release announces it,
//   and the editor painted into a QImage of its size.
// - CurveEditorDragStep/QPainter: the peer, bare QPainter drawing the same cubic path (the four
//   segments the step leaves) into the same QImage. The target is a ratio of at most 1.25.
#include "CTNBezierCurveEditor.h"
#include "VxBenchApplication.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

namespace {

const QSize kEditorSize(400, 150);

// The row the dragged point goes to at a step: up and down over the editor's height.
int rowAt(std::int64_t step)
{
    return 20 + int(step % 110);
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void BM_CurveEditorDragStep_Editor(benchmark::State& state)
{
    benchEnsureApplication();
    CTNBezierCurveEditor editor;
    editor.resize(kEditorSize);
    editor.setCurveString(QString());
    QImage picture(kEditorSize, QImage::Format_ARGB32_Premultiplied);
    const QPoint middle = editor.keyPoints().at(2).toPoint();
    sendMouse(&editor, QEvent::MouseButtonPress, middle);
    std::int64_t step = 0;
    for (auto _ : state) {
        sendMouse(&editor, QEvent::MouseMove, QPoint(middle.x(), rowAt(step++)));
        benchmark::DoNotOptimize(editor.pointsToCurveString(editor.keyPoints()));
        editor.render(&picture);
    }
    sendMouse(&editor, QEvent::MouseButtonRelease, middle);
}
BENCHMARK(BM_CurveEditorDragStep_Editor)->Name("CurveEditorDragStep/Editor");

void BM_CurveEditorDragStep_QPainter(benchmark::State& state)
{
    benchEnsureApplication();
    QImage picture(kEditorSize, QImage::Format_ARGB32_Premultiplied);
    const QPen pen(QBrush(Qt::white), 2, Qt::SolidLine);
    std::int64_t step = 0;
    for (auto _ : state) {
        const QPointF points[5] = { { 0, 75 }, { 100, 75 }, { 200, double(rowAt(step++)) }, { 300, 75 }, { 400, 75 } };
        QPainterPath path(points[0]);
        for (int index = 1; index < 5; ++index) {
            const double middle = (points[index - 1].x() + points[index].x()) / 2;
            path.cubicTo(QPointF(middle, points[index - 1].y()), QPointF(middle, points[index].y()), points[index]);
        }
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawPath(path);
    }
}
BENCHMARK(BM_CurveEditorDragStep_QPainter)->Name("CurveEditorDragStep/QPainter");

} // namespace
