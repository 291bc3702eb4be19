#pragma once

#include "CTNHttpGetEffectManager.h"
#include "STNAssetItemInfo.h"
#include "STNEffectInfo.h"
#include "STNMaterialType.h"
#include "TNMaterialListRegistry.h"

#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QSet>

class CTNListWidget;
class CTNLoadWaitingWidget;
class QAbstractButton;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTimer;

// The paged list of the material server's materials of one query key (type, category, kind; -1
// not sent): the grid, the three views "all", "buy" and "self" with their page counters, the next
// page asked for when the list is shown, scrolled to its end or widened, the waiting bar, the
// empty-state text and the view filter. What a page becomes and what a download does is the
// concrete list's.
//
// Threads: GUI thread only; the service answers on it.
class CTNMaterialListWidgetBase : public QFrame, public ITNMaterialList {
    Q_OBJECT

public:
    CTNMaterialListWidgetBase(const STNMaterialType& key, QWidget* parent);
    ~CTNMaterialListWidgetBase() override;

    // Asks for the next page of the view when one is due: true when none was due or the request
    // was queued.
    bool requestNextPage();
    // The list came into view: the first page when nothing is known yet; when it cannot be asked
    // for, the empty page and a toast over a visible list.
    void ensureLoaded();
    // Once a page has arrived: the view buttons follow the login state.
    void setTypeBarVisible(bool visible) override;
    void updateEmptyState(int total);
    void setWaiting(bool waiting);
    void showMessage(const QString& text);
    bool isAllLoaded() const;
    void applyViewFilter(QListWidgetItem* item, const STNEffectInfo& info);
    void refreshViewFilter();
    TNItemType tileItemType() const;
    static QSize tileSizeForType(TNItemType type);
    QListWidgetItem* itemAt(int row) const;
    QWidget* itemWidgetOf(QListWidgetItem* item) const;

    CTNListWidget* grid() const { return m_list; }
    const STNMaterialType& queryKey() const { return m_queryKey; }
    int view() const { return m_view; }
    int totalOfView(int view) const { return m_totalByView.value(view); }
    bool isRequestPending() const { return m_requestPending; }
    bool hasLoadedOnce() const { return m_loadedOnce; }
    QWidget* typeBar() const { return m_typeBar; }
    QLabel* emptyLabel() const { return m_emptyLabel; }
    QList<QAbstractButton*> viewButtons() const;

public slots:
    virtual void slotDownLoadAssetFinish(QString struuid, bool flag, QString msg) = 0;
    virtual void slotLoadEffectBagFinish(QString strUuid, bool bSuccess, QString msg) = 0;
    // The page steps every list shares, then appendMaterials.
    virtual void slotGetAssetsFinish(
        QList<STNEffectInfo> effectInfos, int total, QString tastID, bool bSuccess, QString msg);
    void slotBarValueChange(int value);
    void on_typeBtnClicked(QAbstractButton* btn);

protected:
    virtual void appendMaterials(const QList<STNEffectInfo>& effectInfos) = 0;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    static QString networkExceptionText();
    // What a failed page says over the shown list, given the reply's message and total; nothing
    // once the view shows materials and the reply counted none.
    virtual QString pageFailureText(const QString& message, int replyTotal) const;

    QTimer* tileTimer() const { return m_tileTimer; }
    CTNHttpGetEffectManager* service() const { return m_service; }
    bool chineseNames() const { return m_chineseNames; }
    QMap<QString, STNEffectInfo>& knownMaterials() { return m_knownMaterials; }
    QSet<QString>& seenUuids() { return m_seenUuids; }

private:
    QString emptyText() const;
    // The view has no material: its empty page, unless the grid has tiles of its own.
    void showNothingToShow();
    // A toast over the shown list, the first time a page fails while it is in view.
    void sayPageFailure(const QString& text);
    QPushButton* makeViewButton(const QString& text);

    CTNListWidget* m_list = nullptr;
    // The network goes at quit before a list that a window left open still holds: null from then.
    const QPointer<CTNHttpGetEffectManager> m_service;
    bool m_loadedOnce = false;
    const bool m_chineseNames;
    bool m_requestPending = false;
    // A failed page was said since the list last came into view.
    bool m_failureSaid = false;
    int m_lastRequestedMaximum = 0;
    QMap<int, int> m_totalByView { { 0, 0 }, { 1, 0 }, { 2, 0 } };
    QMap<int, int> m_requestedByView { { 0, 0 }, { 1, 0 }, { 2, 0 } };
    QMap<int, int> m_pageByView { { 0, 1 }, { 1, 1 }, { 2, 1 } };
    int m_view = 0;
    const STNMaterialType m_queryKey;
    QMap<QString, STNEffectInfo> m_knownMaterials;
    QSet<QString> m_seenUuids;
    // The page size of every request made, by task id: a reply is taken only for one of them.
    QMap<QString, int> m_requestedPages;
    CTNLoadWaitingWidget* m_waitingWidget = nullptr;
    QWidget* m_typeBar = nullptr;
    QPushButton* m_allButton = nullptr;
    QPushButton* m_buyButton = nullptr;
    QPushButton* m_selfButton = nullptr;
    QTimer* m_tileTimer = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_emptyWidget = nullptr;
    QLabel* m_emptyLabel = nullptr;
};
