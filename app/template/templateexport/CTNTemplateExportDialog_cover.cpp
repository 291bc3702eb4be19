#include "CTNTemplateExportDialog.h"

#include "CTNExportDlgCoverLabel.h"
#include "CTNTemplateExportDialogForm_p.h"
#include "TNAppSettings.h"
#include "TNImportStartFolder.h"
#include "TNFileDialogs.h"
#include "TNRoundedCover.h"

#include <QImageReader>

void CTNTemplateExportDialog::on_btn_getTCover_clicked()
{
    if (!m_previewTimeline || !m_engineManager)
        return;
    m_coverImage = m_engineManager->grabImageFromTimeline(m_previewTimeline.data(), m_currentPosition, 1, 1, 1);
    showCover();
}

void CTNTemplateExportDialog::on_btn_importTCover_clicked()
{
    const QString folder = importStartFolder(QStringLiteral("MediaLastPath"), QStandardPaths::PicturesLocation);
    const QString path = selectFile(tr("Media Files (*.jpg *.jpeg *.png *.bmp)"), folder);
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // The picture as it is meant to be seen: a photo's orientation tag turns it.
    reader.setAutoTransform(true);
    m_coverImage = reader.read();
    showCover();
}

void CTNTemplateExportDialog::showCover()
{
    // A picture that could not be read leaves the label empty instead of showing the last one.
    ui->label_cover->clear();
    setRoundedCover(ui->label_cover, m_coverImage);
}
