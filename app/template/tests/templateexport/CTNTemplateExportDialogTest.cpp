// The template export dialog of this version: it keeps what its opener hands it and refuses every
// export at once, saying why, and lets the opener take its window back.
#include "CTNTemplateExportDialog.h"

#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

TEST(CTNTemplateExportDialogTest, EveryExportIsRefusedAtOnceWithAMessageAndTheOpenerRecovers)
{
    CTNTemplateExportDialog dialog(nullptr, QString());
    EXPECT_FALSE(QUuid(dialog.projectUuid()).isNull());
    EXPECT_EQ(dialog.folderName().size(), int(QStringLiteral("yyyy-MM-dd-hh-mm-ss").size()));
    dialog.resetForExport(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
    EXPECT_EQ(dialog.projectUuid(), QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));

    QSignalSpy failed(&dialog, &CTNTemplateExportDialog::failedExport);
    QSignalSpy reset(&dialog, &CTNTemplateExportDialog::resetEditStatus);
    QSignalSpy finished(&dialog, &CTNTemplateExportDialog::finishExport);
    for (const int mode : { CTNTemplateExportDialog::DraftUpload, CTNTemplateExportDialog::ServerRender }) {
        dialog.setExportMode(mode);
        EXPECT_EQ(dialog.exportMode(), mode);
        EXPECT_FALSE(dialog.exportDraftForPublic());
        EXPECT_FALSE(dialog.compileTimelineForPublic());
    }
    ASSERT_EQ(failed.count(), 4);
    EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(reset.count(), 4);
    EXPECT_EQ(finished.count(), 0);
}

} // namespace
