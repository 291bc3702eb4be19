#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSharedPointer>
#include <QWidget>

class CTNClipData;

// The picture that follows the pointer while a clip view is moved in the track list or materials
// are dragged in: the view as its row draws it, or a block of the material's colour with its name
// and length. The mouse passes through it.
//
// Threads: GUI thread only.
class CTNRubberWidget : public QWidget {
    Q_OBJECT

public:
    explicit CTNRubberWidget(QWidget* parent);

    // The view as drawn in its row (a translucent block for a transition out of a row); the last
    // picture stays for any other view without a row.
    void setClipData(const CTNClipData* view, const QPoint& position);
    // A block of one material: its name and, for media, its length.
    void setDragPreview(const CTNClipData* view, const QPoint& position);
    // A block of several materials, sized to the rectangle: the name of the one at the index and
    // the length of the whole list.
    void setDragPreviewList(
        const QList<QSharedPointer<CTNClipData>>& views, const QPoint& position, const QRect& rect, int index);

    const QPixmap& dragImage() const { return m_dragImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showBlock(const CTNClipData& view, const QRect& rect, const QPoint& position, const QString& text);
    void roundCorners(qreal radius);

    QPixmap m_dragImage;
};
