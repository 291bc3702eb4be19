#include "CTNUpdateDialog.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

CTNUpdateDialog::CTNUpdateDialog(const QString& downloadUrl, QWidget* parent)
    : CTNBaseDialog(parent)
    , m_downloadUrl(downloadUrl)
{
    initTitleBar();
    setTitle(tr("Update"));

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(10, 20, 10, 10);
    auto* text = new QLabel(tr("A new version is available. Download it now?"), content);
    text->setObjectName(QStringLiteral("label_12px"));
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch();
    setContentWidget(content, 10);
    // The bar's own connections close the prompt.
    connect(okButton(), &QPushButton::clicked, this, &CTNUpdateDialog::onClickOk);
    connect(cancelButton(), &QPushButton::clicked, this, &CTNUpdateDialog::onClickCancel);
    resize(360, 200);
}

void CTNUpdateDialog::onClickOk()
{
    // Only a web address goes to the desktop: a file or program address handed in would be run.
    const QUrl url(m_downloadUrl);
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(url);
}

void CTNUpdateDialog::onClickCancel()
{
    close();
}
