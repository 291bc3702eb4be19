#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QScreen>

class CTNTitlePushBtn;
class QPushButton;
class QStackedWidget;

// The window of template mode: frameless, with a title bar of its own carrying the tabs
// "TemplatePreview" and "TemplateEidt" over their pages, and shown maximised on the screen it was
// given. No installed template can be shown or applied yet (the SDK installs none), so the pages
// are empty and "Template ReEdit" never appears; closing it sends the user home. While it lives it
// keeps the engine bridge, which goes with it.
//
// Threads: GUI thread only.
class CTNTemplateEditWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit CTNTemplateEditWindow(QWidget* parent = nullptr);
    ~CTNTemplateEditWindow() override;

    void setTargetScreen(QScreen* screen) { m_targetScreen = screen; }
    CTNTitlePushBtn* previewTab() const { return m_previewTab; }
    CTNTitlePushBtn* editTab() const { return m_editTab; }
    QStackedWidget* pages() const { return m_pages; }

signals:
    void backHomeWindow();
    // A filled template made into the draft of this id, to go on in the main edit window.
    void openReeditWindow(const QString& draftId);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeTitleBar();
    void showTab(int index);
    void showMaximisedOnTarget();

    QStackedWidget* m_pages = nullptr;
    CTNTitlePushBtn* m_previewTab = nullptr;
    CTNTitlePushBtn* m_editTab = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPointer<QScreen> m_targetScreen;
};
