// The template export dialog of this version: it keeps what its opener hands it and refuses every
// export at once, saying why, and lets the opener take its window back.
#include "CTNTemplateExportDialog.h"

#include "CTNExportTemplateWaitingDlg.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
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

// What the opener hands over stays for the export; a refused export closes the waiting dialog it
// was given, which then goes, so that nothing waits for an export that never ran.
TEST(CTNTemplateExportDialogTest, ARefusedExportClosesTheWaitingDialogItWasGiven)
{
    QWidget window;
    CTNTemplateExportDialog dialog(&window, QString());
    QPointer<CTNExportTemplateWaitingDlg> waiting = new CTNExportTemplateWaitingDlg(&window);
    QSignalSpy rejected(waiting.data(), &QDialog::rejected);
    dialog.setWaitingDialog(waiting);
    dialog.setUploadTime(1766195100123);
    dialog.setProjectName(QStringLiteral("Holiday"));
    dialog.setExportInfo(SExportInfo { QStringLiteral("Holiday"), 1080, QStringLiteral("mov") });
    EXPECT_EQ(dialog.waitingDialog(), waiting.data());
    EXPECT_EQ(dialog.uploadTime(), 1766195100123);
    EXPECT_EQ(dialog.projectName(), QStringLiteral("Holiday"));
    EXPECT_EQ(dialog.exportInfo().resolution, 1080);

    dialog.setExportMode(CTNTemplateExportDialog::ServerRender);
    EXPECT_FALSE(dialog.compileTimelineForPublic());
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.isNull(); }, 2000));
    EXPECT_EQ(dialog.waitingDialog(), nullptr);
    EXPECT_FALSE(dialog.exportDraftForPublic()) << "nothing left to close";
}

} // namespace
