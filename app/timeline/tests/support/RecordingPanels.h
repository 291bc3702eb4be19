/*
 * Stands in for the edit panel and its host, so that a test can compare what a command asked for
 * with an expected list of text lines. Pages are plain objects made on first request and found
 * again by name, and the page last shown is what the panel reports as current. The host only
 * refreshes the transitions of the media rows and of the frozen copy.
 */
#pragma once

// Test-only: panels that record what the edit commands ask of them, one line per call.

#include "CTNTrackListWidget.h"
#include "ITNClipEditPanel.h"
#include "ITNTransitionPanels.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Pages known by their object names, owned by the panel.
class CRecordingPagedPanel {
public:
    // The same name gives the same object at each call, so pages can be compared by pointer.
    QObject* page(const QString& name)
    {
        QObject* found = m_pages.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!found) {
            found = new QObject(&m_pages);
            found->setObjectName(name);
        }
        return found;
    }
    // A null page is written as "-", so a line in the record keeps its number of words.
    static QString nameOf(const QObject* page) { return page ? page->objectName() : QStringLiteral("-"); }

    // Borrowed pointers, null until a test or showPage() sets them.
    QObject* shownPage = nullptr;
    QObject* shownSubPage = nullptr;
    QStringList calls;

private:
    // Parent of the pages, which are destroyed with it.
    QObject m_pages;
};

class CRecordingClipEditPanel : public ITNClipEditPanel, public CRecordingPagedPanel {
public:
    void currentPages(QObject** page, QObject** subPage) const override
    {
        *page = shownPage;
        *subPage = shownSubPage;
    }
    void showPage(QObject* page, QObject* subPage) override
    {
        shownPage = page;
        shownSubPage = subPage;
        calls << QStringLiteral("show %1 %2").arg(nameOf(page), nameOf(subPage));
    }
    void refreshPage(QObject* page) override { calls << QStringLiteral("refresh %1").arg(nameOf(page)); }
    void onClipAnimationCommand(int kind) override { calls << QStringLiteral("animation shown %1").arg(kind); }
    void emitClipBoundingChange(CTNClip* clip, int operation) override
    {
        // Records only whether a clip was given, not which one.
        calls << QStringLiteral("bounding %1 %2").arg(clip ? "clip" : "none").arg(operation);
    }
    void emitBaseChange() override { calls << QStringLiteral("base"); }
    void emitClipAnimationChange(CTNClip* clip, int kind) override
    {
        calls << QStringLiteral("animation %1 %2").arg(clip ? "clip" : "none").arg(kind);
    }
    void emitAudioChange() override { calls << QStringLiteral("audio"); }
    void emitSpeedChange() override { calls << QStringLiteral("speed"); }
    void emitFxFaceChange() override { calls << QStringLiteral("face"); }
    void emitAdjustChange() override { calls << QStringLiteral("adjust"); }
};

// The edit panel host's share of an apply-to-all of transitions: the media rows show them.
class CRefreshingHost : public ITNEditPanelHost {
public:
    explicit CRefreshingHost(const std::unique_ptr<CTNTrackListWidget>& list)
        : m_list(list)
    {
    }
    void emitTransitionApplyAll() override
    {
        // Leaves out the first and the last row; rows without a model track are skipped.
        for (int row = 1; row + 1 < m_list->rowCount(); ++row)
            if (CTNTrackWidget* widget = m_list->trackWidgetAt(row); widget && m_list->modelTrack(widget))
                m_list->refreshTransitions(widget);
        m_list->refreshTransitions(m_list->frozenTrackWidget());
    }
    void emitApplyAll(bool) override {}
    void setRefreshOnTimelineChange(bool) override {}

private:
    // Refers to the owner's pointer, not to the list, so a list created later is seen. The owner
    // must outlive the host.
    const std::unique_ptr<CTNTrackListWidget>& m_list;
};
