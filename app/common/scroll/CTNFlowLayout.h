#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// A layout that places its items left to right at their size hints and wraps them into rows
// (the tag rows of template export). An item wider than a row gets a row of its own; the first
// item of a row never wraps. A spacing of -1 is taken from the surroundings.
//
// Threads: GUI thread only.
class CTNFlowLayout : public QLayout {
public:
    CTNFlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing);
    ~CTNFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QLayoutItem* takeAt(int index) override;

private:
    // The height the items take in rect; they move there only when place is set.
    int doLayout(const QRect& rect, bool place) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem*> m_items;
    int m_hSpacing = -1;
    int m_vSpacing = -1;
};
