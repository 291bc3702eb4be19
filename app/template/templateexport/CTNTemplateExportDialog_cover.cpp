#include "CTNTemplateExportDialog.h"

#include "CTNExportDlgCoverLabel.h"
#include "CTNTemplateExportDialogForm_p.h"
#include "CVxString.h"
#include "TNAppSettings.h"
#include "TNFileDialogs.h"
#include "TNImportStartFolder.h"
#include "TNMediaSizeCheck.h"
#include "TNRefusedFilesMessage.h"
#include "TNRoundedCover.h"
#include "VxImageReading.h"

#include <QFileInfo>

void CTNTemplateExportDialog::on_btn_getTCover_clicked()
{
    grabCover();
}

void CTNTemplateExportDialog::grabCover()
{
    if (!m_previewTimeline || !m_engineManager)
        return;
    m_coverImage = m_engineManager->grabImageFromTimeline(m_previewTimeline.data(), m_currentPosition, 1, 1, 1);
    showCover();
    // The grab is a seek of its own, which takes the place of a seek the player still waited for:
    // the player is given its frame again.
    m_engineManager->seekTimeline(m_previewTimeline.data(), m_currentPosition, 0, 16);
}

void CTNTemplateExportDialog::on_btn_importTCover_clicked()
{
    const QString folder = importStartFolder(QStringLiteral("MediaLastPath"), QStandardPaths::PicturesLocation);
    const QString path = selectFile(tr("Media Files (*.jpg *.jpeg *.png *.bmp)"), folder);
    if (path.isEmpty())
        return;
    const STNMediaSize size = pictureSizeOf(path);
    if (!size.readable) {
        showRefusedFiles({ pictureTooLargeText(QFileInfo(path).fileName(), size) }, this);
        return;
    }
    // The picture as it is meant to be seen (a photo's orientation tag turns it), within the SDK's
    // pixel limit: a few bytes that declare a huge canvas would otherwise cost gigabytes.
    m_coverImage = VxReadImageFromFile(CVxString::fromQString(path), true, QSize(), VxImageScaleStretch);
    showCover();
}

void CTNTemplateExportDialog::showCover()
{
    // A picture that could not be read leaves the label empty instead of showing the last one.
    ui->label_cover->clear();
    setRoundedCover(ui->label_cover, m_coverImage);
}
