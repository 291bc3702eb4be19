#pragma once

#include <QMap>
#include <QWidget>

class CTNProgressWidget;
class QAbstractButton;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// The content of the main edit window's task pop-up: the uploads running and those finished
// since the window opened, on two tabs, with the pop-up sized to the rows of the tab shown. A
// file moves to the finished tab once its progress passes 0.99; a report never moves a row back.
//
// Threads: GUI thread only.
class CTNUploadProgressWidget : public QWidget {
    Q_OBJECT

public:
    // host is the pop-up that shows this widget (not owned).
    CTNUploadProgressWidget(QWidget* host, QWidget* parent = nullptr);

    // progress: a fraction from 0 to 1.
    void updateUploadProgress(const QString& fileName, float progress);
    // The new row, or null when the file had finished already.
    CTNProgressWidget* addUploadRow(const QString& fileName, float progress);

public slots:
    void on_frameBtnClicked(QAbstractButton* btn);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* makeList();
    CTNProgressWidget* appendRow(QListWidget* list, const QString& fileName, float progress, bool finished);
    void fitToRows();

    QPushButton* m_btnUploading = nullptr;
    QPushButton* m_btnUploadfinish = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_uploadingList = nullptr;
    QListWidget* m_finishedList = nullptr;
    QWidget* m_emptyPage = nullptr;
    QMap<QString, QListWidgetItem*> m_uploadingItems;
    QMap<QString, CTNProgressWidget*> m_uploadingRows;
    QMap<QString, CTNProgressWidget*> m_finishedRows;
    QWidget* m_host = nullptr;
};
