#pragma once

#include "CTNBasePagePanel.h"
#include "SVxAssetPackageManagerCallback.h"
#include "SVxTemplatePackageCallback.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>

class CTNEngineManager;
class CTNListWdigetItemTemplate;
class CTNListWidget;
class CTNTemplateListWidget;
class QAbstractButton;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// Template mode's chooser: the material centre's templates ("Common") and those on this machine
// ("Local": the template folder's subfolders, newest first, and files the user imports). Every
// template that becomes ready is installed into the SDK; a click on an installed template sends its
// information object to the details and the preview through the template relay. While it lives
// the page hears the SDK's installations; it takes that registration back when it goes.
//
// Threads: GUI thread only; the SDK calls back on it.
class CTNPageTemplate : public CTNBasePagePanel,
                        public SVxAssetPackageManagerCallback,
                        public SVxTemplatePackageCallback {
    Q_OBJECT

public:
    explicit CTNPageTemplate(QWidget* parent = nullptr);
    ~CTNPageTemplate() override;

    void addLocalTemplate(const QString& path);
    QJsonObject readTemplateInfo(const QString& path) const;
    void updateTileFootageCount(const QString& templateId, int count);

    CTNTemplateListWidget* onlineList() const { return m_onlineList; }
    CTNListWidget* localList() const { return m_localList; }
    QPushButton* commonButton() const { return m_commonButton; }
    QPushButton* localButton() const { return m_localButton; }
    const QStringList& templatePaths() const { return m_templatePaths; }
    CTNListWdigetItemTemplate* localTile(int row) const;

    void onAssetPackageInstallationFinished(
        const CVxString& packageId, const CVxString& packageFilePath, int assetType, int error) override;
    void onTemplatePackageGenerated(const CVxString&, int) override { }

signals:
    // A local template's tile left the list: the user deleted it, or its package was found gone.
    void templateRemoved(const QString& templateId);

public slots:
    void installTemplate(QString path);
    void on_btnClicked(QAbstractButton* button);
    void on_installTemplateFinished(QString templateID);
    void on_assetImport();
    void on_itemClicked(QListWidgetItem* item);
    void on_initTemplates();
    void on_removeItem(QString uuid);
    void on_listWidgetItemShowPopupMenu(bool showMenu);

private:
    void removeLocalTile(int row);

    QStackedWidget* m_listStack = nullptr;
    CTNTemplateListWidget* m_onlineList = nullptr;
    CTNListWidget* m_localList = nullptr;
    QPushButton* m_commonButton = nullptr;
    QPushButton* m_localButton = nullptr;
    QPointer<CTNEngineManager> m_engineManager;
    QStringList m_templatePaths;
};
