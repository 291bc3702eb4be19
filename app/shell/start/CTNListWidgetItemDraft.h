#pragma once

#include "CTNBaseItem.h"
#include "SProjectInfo.h"

#include <QString>

class CTNDownLoadStateWidget;
class CTNLabelCover;
class CTNLabelIcon;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QToolButton;

// The tile of one project in the start window's lists: cover, name, size and duration, a pop-up
// menu of the actions of its kind (a local draft: rename, copy, delete; a cloud project: delete,
// download), renaming in place, and the check mark of the list's manage mode. It does no work on
// projects: each action is a signal with its list item, and the owning list acts.
//
// Clicks: one click a second is reported across all tiles, none while the list is in manage mode
// or right after a menu action; a local tile then reports no further click until onBackHome.
//
// Threads: GUI thread only.
class CTNListWidgetItemDraft : public CTNBaseItem {
    Q_OBJECT

public:
    // item is the owning list's row (not owned); the kind is fixed here.
    CTNListWidgetItemDraft(QListWidgetItem* item, QWidget* parent, bool isCloud);

    // Takes the row out of the list and deletes it; its tile goes once control is back in the event
    // loop, since the removal may run inside the tile's own menu action or mouse release.
    static void removeRow(QListWidget* list, QListWidgetItem* item);

    // The full name, shown elided in the middle to the tile's width; the tool tip holds it whole.
    void setItemName(const QString& name);
    QString itemName() const { return m_fullName; }
    void setFileSize(qint64 bytes);
    void setDuration(qint64 microseconds);
    // A missing file changes nothing; an unreadable one keeps the path and shows nothing new.
    // The cover is read when the tile is first painted.
    void setCoverPath(const QString& path);
    void setShowFileInfo(bool show);
    // Local tiles only.
    void setCloudMarkVisible(bool show);
    // Checks or unchecks the tile and selects or deselects its row; outside manage mode both are
    // undone at once.
    void setItemChecked(bool on);
    bool isItemChecked() const;
    void setMenuSuppressed(bool on) { m_menuSuppressed = on; }
    // A local draft whose index entry cannot be read: "Damaged" in place of its size and
    // duration, and a menu of Delete alone; its clicks are still reported, so that the owning
    // list can say why it does not open.
    void setDamaged();

    // A cloud tile's project: its title and duration are shown.
    void setProjectInfo(const SProjectInfo& info);
    // A newer listing of the same project; a modification in another second means the local
    // copy is no longer current, so the indicator goes.
    void updateProjectInfo(const SProjectInfo& info);
    const SProjectInfo& projectInfo() const { return m_project; }
    void setProjectCoverPath(const QString& path);
    // The download indicator: hidden, still (downloaded and current) or animating (downloading).
    // Hiding stops the animation.
    void setDownloadStateVisible(bool show);
    bool isDownloadStateVisible() const;
    void setDownloading(bool on);
    bool isDownloading() const;

    // Enters or leaves manage mode; silent changes nothing here.
    void setSelected(bool on, bool silent) override;
    STNAssetItemInfo itemInfo() const override;

    QString cloudProid;
    QString cloudProuuid;

signals:
    void itemClicked(QListWidgetItem* item, int index);
    void itemNameChanged(QListWidgetItem* item, QString name);
    void itemDeleteClicked(QListWidgetItem* item, int index);
    void itemCopyClicked(QListWidgetItem* item, int index);
    void itemDownClicked(QListWidgetItem* item, int index);

public slots:
    void onBackHome();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onbtnSelectclicked(bool checked);
    void onactionTriggered();
    void onitemNameEditFinished();

private:
    void buildPreview();
    // The pop-up menu, made on the first hover.
    void buildMenu();
    void updateSeparator();
    void loadCover();

    QWidget* widgetPreview = nullptr;
    QLineEdit* m_itemName = nullptr;
    QLabel* lbFilesize = nullptr;
    QLabel* lbFiletime = nullptr;
    QFrame* line = nullptr;
    QString m_fullName;
    QListWidgetItem* m_listItem = nullptr;
    QToolButton* btnMore = nullptr;
    QRadioButton* btnSelect = nullptr;
    CTNLabelCover* labelPreview = nullptr;
    CTNLabelIcon* m_cloudMark = nullptr;
    CTNDownLoadStateWidget* m_downloadState = nullptr;
    SProjectInfo m_project;
    QHBoxLayout* m_topRow = nullptr;
    QString m_coverPath;
    bool m_coverPending = false;
    bool m_manageMode = false;
    bool m_menuUsed = false;
    bool m_opening = false;
    bool m_isCloud = false;
    bool m_damaged = false;
    bool m_menuSuppressed = false;
};
