#pragma once

#include "STNCopyData.h"

#include <QFrame>

// A page of the clip edit panel that records its own undo steps: a gesture on the page starts
// with the selected item's snapshot (beginEdit) and ends with the second one (endEdit), which asks
// the clip edit panel for one step over the two (signalGenerateCmd). The page is set up once, the
// first time its tab is shown (initPanel); until then it has no controls to edit.
//
// Threads: GUI thread only.
class CTNClipPagePanel : public QFrame {
    Q_OBJECT

public:
    explicit CTNClipPagePanel(QWidget* parent = nullptr);
    ~CTNClipPagePanel() override;

    // Once; later calls do nothing.
    void initPanel();
    bool isInitialised() const { return m_initialised; }
    const STNCopyData& before() const { return m_before; }
    const STNCopyData& after() const { return m_after; }

signals:
    void signalGenerateCmd();

protected:
    // The page's own set-up, run by the first initPanel.
    virtual void buildPanel() { }
    // Which snapshot the page records: by default the selected item's, whatever its kind.
    virtual void takeSnapshot(STNCopyData* record) const;
    void beginEdit();
    void endEdit();

private:
    bool m_initialised = false;
    STNCopyData m_before;
    STNCopyData m_after;
};
