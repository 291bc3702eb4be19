#pragma once

#include "CTNBasePagePanel.h"
#include "STNAssetItemInfo.h"

#include <QList>

class CTNCheckBox;
class CTNIconItem;
class CTNListWidget;
class QAbstractButton;
class QStackedWidget;

// The browser's "Caption" tab: the default caption, which the user drags or adds to the
// timeline, and the entry to speech-to-caption. The word-art materials of the material server
// join the default caption's grid once the material lists exist.
//
// Threads: GUI thread only.
class CTNPageCaption : public CTNBasePagePanel {
    Q_OBJECT

public:
    explicit CTNPageCaption(QWidget* parent);

    void deselectDefaultCaption();
    void clickFirstTab();
    CTNIconItem* defaultCaptionTile() const { return m_defaultCaptionTile; }

    void showPlayPosition(qint64 position, qint64 duration) override;
    // The number of navigation buttons.
    int getPageType() override { return m_tabButtons.size(); }
    QListWidget* getCurrentListWidget() override;

signals:
    void signalClipAddCancel(TNItemType itemType);
    void signalIdentifyCaption(bool clearExisting);

public slots:
    void on_btnClicked(QAbstractButton* btn);
    void onIdentifybtnClicked();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    void buildIdentifyPage();

    CTNListWidget* m_materialGrid = nullptr;
    CTNIconItem* m_defaultCaptionTile = nullptr;
    QStackedWidget* m_stack = nullptr;
    QList<QAbstractButton*> m_tabButtons;
    CTNCheckBox* m_clearCheckBox = nullptr;
};
