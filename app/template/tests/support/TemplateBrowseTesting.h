#pragma once

// Test-only: template mode's browsing side over the real bridge, with a loopback material server
// of the test's own and a fresh template folder and material cache.

#include "BridgeTesting.h"
#include "CTNLoopbackHttpsServer.h"
#include "TNProgramLookTest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A template package of the id with one footage slot to fill (2 s) as "<id>.template" in the
// folder, made when missing; its path, empty when it cannot be written.
QString writeTemplateFile(const QString& folder, const QString& id);
// The same with the template's own "template.xml".
QString writeTemplateFile(const QString& folder, const QString& id, const std::string& xml);
// A zip archive of the entries (name, bytes).
QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& entries);
// The bytes of a file; empty when it cannot be read.
QByteArray bytesOfFile(const QString& path);
// Three seconds of the quarter clip written at the path and added from the asset page, as its tile's
// add button adds it (the browser's signal station); false when the clip cannot be written.
bool addQuarterClipAsset(const QString& path);
// The texts of the toasts shown over the widget.
QStringList toastTexts(const QWidget* widget);

class TemplateBrowseTest : public BridgeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The template folder's subfolder of the name holding the template of the id, and the
    // "info.json" text beside it when given; the template's path.
    QString localTemplate(const QString& folderName, const QString& id, const QByteArray& info = QByteArray());

    CTNLoopbackHttpsServer server;
    std::optional<TNProgramLook> look;
};
