#pragma once

class QObject;

// A panel of pages with tab buttons, as the commands that return it to the page of an edit see
// it: the clip edit panel and the caption panel. Pages are known by their object names.
//
// Threads: GUI thread only.
class ITNPagedPanel {
public:
    // The shown page and its sub-page; the sub-page is null on pages without sub-pages.
    virtual void currentPages(QObject** page, QObject** subPage) const = 0;
    // Shows them, as clicking their tab buttons does.
    virtual void showPage(QObject* page, QObject* subPage) = 0;

    // Shows the recorded pages unless they are shown.
    void returnToPages(QObject* page, QObject* subPage)
    {
        QObject* shown = nullptr;
        QObject* shownSub = nullptr;
        currentPages(&shown, &shownSub);
        if (shown != page || shownSub != subPage)
            showPage(page, subPage);
    }

protected:
    ITNPagedPanel() = default;
    ~ITNPagedPanel() = default;
};
