#pragma once

#include "CTNBaseItem.h"

class CTNIconToolBtn;
class QLabel;
class QListWidgetItem;

// The tile of one audio file on the audio page: its cover, name, second line and duration, with
// the add button shown under the pointer.
//
// Threads: GUI thread only.
class CTNListWidgetItemMusic : public CTNBaseItem {
    Q_OBJECT

public:
    // listItem carries the tile in its list and follows its selection.
    CTNListWidgetItemMusic(QListWidgetItem* listItem, const STNAssetItemInfo& info, QWidget* parent);

    void setSelected(bool selected, bool silent) override;
    STNAssetItemInfo itemInfo() const override { return m_assetInfo; }

    QListWidgetItem* listItem() const { return m_listItem; }
    void setCoverPixmap(const QPixmap& pixmap);
    // Empty texts are ignored.
    void setDurationText(const QString& text);
    void setNameText(const QString& text);

signals:
    void signalAssetAdd(const STNAssetItemInfo* info);
    void itemSelected(bool selected);

public slots:
    void on_btnAddClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showElided(QLabel* label, const QString& text);

    QListWidgetItem* m_listItem;
    STNAssetItemInfo m_assetInfo;
    QLabel* m_overlayLabel = nullptr;
    QWidget* m_coverWidget = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_subTitleLabel = nullptr;
    QLabel* m_durationLabel = nullptr;
    CTNIconToolBtn* m_addButton = nullptr;
};
