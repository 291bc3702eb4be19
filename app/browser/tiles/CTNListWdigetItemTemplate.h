#pragma once

#include "CTNBaseItem.h"
#include "STNEffectInfo.h"

#include <QJsonObject>
#include <QPixmap>

class CTNDownLoadStateWidget;
class CTNLabelCover;
class QLabel;
class QListWidgetItem;
class QToolButton;

// The tile of one template in the template lists: its cover with the duration and the use count
// over it, the template's and its creator's names and the creator's avatar under it, and a more
// button whose Delete removes a template the user may remove. The tile is never selected or
// dragged: its record is empty.
//
// Threads: GUI thread only.
class CTNListWdigetItemTemplate : public CTNBaseItem {
    Q_OBJECT

public:
    CTNListWdigetItemTemplate(QListWidgetItem* listItem, QWidget* parent);

    void setSelected(bool, bool) override {}
    STNAssetItemInfo itemInfo() const override { return {}; }

    // Shows the template of the description ("name", "creator", "duration", "useCount", "cover");
    // a member that is missing or of another type shows as empty or 0.
    void setTemplateInfo(const QJsonObject& json);
    void setFootageCount(int count);
    // Files that do not exist leave the picture shown.
    void setCoverFile(const QString& path);
    void setCreatorAvatar(const QString& path);
    // The download indicator in the cover's corner: the download icon, the loading animation, or
    // the reload icon after a failure.
    void setDownloaded(bool downloaded);
    void setLoading(bool loading);
    void setDownloadResult(bool succeeded);
    const CTNDownLoadStateWidget* downloadState() const { return m_downloadState; }
    void setMoreAllowed(bool allowed) { m_moreAllowed = allowed; }
    void setPopupShown(bool shown) { m_popupShown = shown; }
    void setInstalled(bool installed) { m_installed = installed; }
    bool isInstalled() const { return m_installed; }
    const QJsonObject& templateJson() const { return m_templateJson; }
    STNEffectInfo effectInfo;

signals:
    // The template's uuid, once the user confirmed its deletion.
    void removeItem(QString uuid);
    void itemShowPopupMenu(bool show);

public slots:
    void on_deleteItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOverlay();

    QListWidgetItem* m_listItem;
    QJsonObject m_templateJson;
    bool m_installed = true;
    bool m_moreAllowed = false;
    bool m_popupShown = false;
    bool m_pressed = false;
    QWidget* m_previewWidget = nullptr;
    QLabel* m_nameLabel = nullptr;
    CTNLabelCover* m_avatarLabel = nullptr;
    QLabel* m_creatorLabel = nullptr;
    QLabel* m_timeTitleLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_useCountTitleLabel = nullptr;
    QLabel* m_useCountLabel = nullptr;
    CTNLabelCover* m_previewLabel = nullptr;
    QPixmap m_coverPixmap;
    QString m_coverPath;
    CTNDownLoadStateWidget* m_downloadState = nullptr;
    QToolButton* m_moreButton = nullptr;
};
