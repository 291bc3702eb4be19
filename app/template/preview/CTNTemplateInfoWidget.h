#pragma once

#include <QByteArray>
#include <QFrame>
#include <QJsonObject>
#include <QStringList>

class CTNTitlePushBtn;
class QLabel;

// The details of the template last clicked (name, description, footage count, author) with its
// apply button, which asks for one of the template's aspect ratios and tells the relay to open it
// for filling; applying another template than the one being filled asks first, and a template
// whose package was deleted meanwhile is not applied: the details go and the user is told.
//
// Threads: GUI thread only.
class CTNTemplateInfoWidget : public QFrame {
    Q_OBJECT

public:
    explicit CTNTemplateInfoWidget(QWidget* parent = nullptr);

    // The ratio to apply in: the user's choice among several, else the default; empty when the
    // choice was cancelled.
    QString chooseAspectRatio();
    // Whether the user, asked over the parent, gives up the template being filled.
    static bool userGivesUpFilling(QWidget* parent);
    // The details of the template go when it is the one shown, as its tile left the list.
    void forgetTemplate(const QString& templateId);

    QWidget* detailsWidget() const { return m_details; }
    CTNTitlePushBtn* applyButton() const { return m_applyButton; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* descriptionLabel() const { return m_descriptionLabel; }
    QLabel* countLabel() const { return m_countLabel; }
    QLabel* creatorLabel() const { return m_creatorLabel; }
    const QStringList& supportedRatios() const { return m_supportedRatios; }
    const QString& defaultRatio() const { return m_defaultRatio; }

signals:
    // Apply found the shown template's package gone; the id of the template.
    void templatePackageGone(const QString& templateId);

public slots:
    void on_templateClicked(QByteArray jsonArray);
    void on_footageCountChanged(QString templateID, int footageCount);
    void on_applyClicked();
    QJsonObject getCurTemplateInfo() const { return m_templateInfo; }

private:
    QJsonObject m_templateInfo;
    QString m_templateUuid;
    QStringList m_supportedRatios;
    QString m_defaultRatio;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_creatorLabel = nullptr;
    CTNTitlePushBtn* m_applyButton = nullptr;
    QWidget* m_details = nullptr;
};
