#pragma once

#include "CTNBasePagePanel.h"

class CTNEffectListWidget;
class QAbstractButton;
class QPushButton;
class QStackedWidget;

// The browser's "CaptionTemplate" tab: the material lists of compound captions and of caption
// styles, one shown at a time by the two buttons of the strip.
//
// Threads: GUI thread only.
class CTNPageCaptionCompound : public CTNBasePagePanel {
    Q_OBJECT

public:
    explicit CTNPageCaptionCompound(QWidget* parent);

    int getPageType() override { return 2; }
    // The grid whose button is checked; null when neither is.
    QListWidget* getCurrentListWidget() override;
    void showPlayPosition(qint64 position, qint64 duration) override;
    // The compound captions ask for their first page when they have none.
    void loadMaterials();

public slots:
    void on_btnClicked(QAbstractButton* button);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    CTNEffectListWidget* m_compoundList = nullptr;
    CTNEffectListWidget* m_styleList = nullptr;
    QPushButton* m_typeButton = nullptr;
    QPushButton* m_traditionButton = nullptr;
    QStackedWidget* m_stack = nullptr;
};
