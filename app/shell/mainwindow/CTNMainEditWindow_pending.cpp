// Placeholders of the main edit window's members that are written elsewhere: each is the least
// that lets the window be built, shown and closed, and goes from here when its real form lands.
#include "CTNMainEditWindow.h"

#include <QShowEvent>

// ---- Opening a project and draft settings (to CTNMainEditWindow_project.cpp, _settings.cpp) ----

void CTNMainEditWindow::openProject(const QString&, const QString&, const QString&, const QString&, bool) { }

void CTNMainEditWindow::loadTimelineIntoViews(CTNTimeline*) { }

void CTNMainEditWindow::footageJsonToPathList(QStringList&, bool) { }

void CTNMainEditWindow::rebuildPublicPathMap(const QStringList&, const QStringList&, const QStringList&) { }

void CTNMainEditWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_viewsLoaded)
        QMetaObject::invokeMethod(this, &CTNMainEditWindow::afterWindowShown, Qt::QueuedConnection);
}

void CTNMainEditWindow::onSaveDraftFinished(bool) { }

void CTNMainEditWindow::on_DraftSettingChanged(QJsonObject) { }

void CTNMainEditWindow::on_addFirstClipFinished() { }

void CTNMainEditWindow::on_reloadAssetFile(QString) { }

void CTNMainEditWindow::on_updateRatioTimelineData(QString, bool) { }

void CTNMainEditWindow::on_updateRatioTimelineData(QString) { }

void CTNMainEditWindow::saveGrabImage() { }

// ---- The title bar's upload button, whose work belongs to uploads ----

void CTNMainEditWindow::on_btnUploadClicked() { }

