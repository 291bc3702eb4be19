#pragma once

#include "CTNBasePagePanel.h"
#include "STNAssetItemInfo.h"

#include <QList>

class CTNCheckBox;
class CTNEffectListWidget;
class CTNIconItem;
class QAbstractButton;
class QStackedWidget;

// The browser's "Caption" tab: the default caption, which the user drags or adds to the
// timeline, first in the list of the material server's word-art captions, and the entry to
// speech-to-caption.
//
// Threads: GUI thread only.
class CTNPageCaption : public CTNBasePagePanel {
    Q_OBJECT

public:
    explicit CTNPageCaption(QWidget* parent);

    void deselectDefaultCaption();
    void clickFirstTab();
    // The word-art list asks for its first page when it has none.
    void loadMaterials();
    CTNEffectListWidget* materialList() const { return m_materialList; }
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
    void showEvent(QShowEvent* event) override;

private:
    void buildIdentifyPage();

    CTNEffectListWidget* m_materialList = nullptr;
    CTNIconItem* m_defaultCaptionTile = nullptr;
    QStackedWidget* m_stack = nullptr;
    QList<QAbstractButton*> m_tabButtons;
    CTNCheckBox* m_clearCheckBox = nullptr;
    bool m_coverPending = false;
};
