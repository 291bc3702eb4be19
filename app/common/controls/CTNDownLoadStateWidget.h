#pragma once

#include <QString>
#include <QWidget>

class CTNLabelIcon;
class QLabel;
class QMovie;

// The download indicator of the material lists, the template and music tiles and the cloud
// resource list: a download icon, a loading animation while the download runs, and a reload icon
// after a failed one. Style 2 is the cloud set of the start window's lists; any other the
// material set. Alignment 2 keeps the indicator right, 1 left, 132 centred.
//
// Threads: GUI thread only.
class CTNDownLoadStateWidget : public QWidget {
    Q_OBJECT

public:
    CTNDownLoadStateWidget(int style, int alignment, QWidget* parent);

    bool isDownloadIconVisible() const;
    bool isLoading() const;
    void setDownloaded(bool downloaded);
    void setLoading(bool loading);
    // A failure offers the download again, with the reload icon.
    void setDownloadResult(bool succeeded);

private:
    QLabel* m_loadingLabel = nullptr;
    CTNLabelIcon* m_iconLabel = nullptr;
    QMovie* m_movie = nullptr;
    QString m_downloadImage;
    QString m_loadingImage;
    QString m_reloadImage;
};
