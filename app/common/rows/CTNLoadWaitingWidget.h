#pragma once

#include <QWidget>

class CTNDownLoadStateWidget;

// The bar under a material list while its next page loads: the download indicator, centred, over
// the word "loading".
//
// Threads: GUI thread only.
class CTNLoadWaitingWidget : public QWidget {
    Q_OBJECT

public:
    explicit CTNLoadWaitingWidget(QWidget* parent = nullptr);

    void setLoading(bool loading);
    void setDownloadResult(bool succeeded);
    CTNDownLoadStateWidget* stateWidget() const { return m_state; }

private:
    CTNDownLoadStateWidget* m_state = nullptr;
};
