#include "TNDialogParts_p.h"

#include "CTNComboBox.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout* addDialogHeading(QWidget* content, const QString& title, int bottomMargin, int gapAfterSeparator)
{
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 7, 0, bottomMargin);
    auto* heading = new QLabel(title, content);
    heading->setObjectName(QStringLiteral("label_12px_FFFFFF"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(heading);
    column->addSpacing(8);
    auto* separator = new QLabel(content);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background: #262626;"));
    column->addWidget(separator);
    column->addSpacing(gapAfterSeparator);
    heading->setFocus();
    return column;
}

CTNComboBox* makeDialogComboBox(QWidget* parent)
{
    auto* box = new CTNComboBox(parent);
    box->setObjectName(QStringLiteral("common_comboBox"));
    box->setFixedHeight(28);
    box->setView(new QListView(box));
    return box;
}

QPushButton* makeDialogButton(const QString& text, const char* objectName, const char* background, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(80, 30);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setStyleSheet(QStringLiteral("background: %1; border: 0px; border-radius: 4px; color: #EDEDED;")
                              .arg(QLatin1String(background)));
    return button;
}
