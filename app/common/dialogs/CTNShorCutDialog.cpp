#include "CTNShorCutDialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

CTNShorCutDialog::CTNShorCutDialog(QWidget* actionSource, QWidget* parent)
    : CTNBaseDialog(parent)
{
    initTitleBar();
    setTitle(tr("Shortcut"));
    setButtonBarVisible(false);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(15);
    column->setContentsMargins(0, 10, 0, 10);
    if (actionSource) {
        for (const QAction* action : actionSource->actions())
            column->addWidget(makeRow(action, content));
    }
    setContentWidget(content, 10);
    resize(430, 350);
}

QStringList CTNShorCutDialog::keyCaps(const QKeySequence& shortcut)
{
    const QString text = shortcut.toString(QKeySequence::PortableText);
    if (text == QLatin1String("+"))
        return { text };
    return text.split(QLatin1Char('+'), Qt::KeepEmptyParts);
}

QWidget* CTNShorCutDialog::makeRow(const QAction* action, QWidget* parent) const
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("action_container"));
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(action->text(), row);
    text->setObjectName(QStringLiteral("label_12px"));
    layout->addWidget(text);
    layout->addStretch();
    for (const QString& key : keyCaps(action->shortcut()))
        layout->addWidget(makeKeyCap(key, row));
    return row;
}

QLabel* CTNShorCutDialog::makeKeyCap(const QString& key, QWidget* parent) const
{
    auto* cap = new QLabel(parent);
    cap->setObjectName(QStringLiteral("label_12px"));
    cap->setAlignment(Qt::AlignCenter);
    if (key == QLatin1String("Command")) {
        cap->setFixedSize(15, 15);
        cap->setStyleSheet(QStringLiteral("border-image:url(:/res/images/common/key_command.png)"));
        return cap;
    }
    // Drawn as a cap by the style sheet.
    cap->setProperty("keyCap", true);
    if (key == QLatin1String("Space")) {
        cap->setText(tr("Space"));
    } else if (key == QLatin1String("Right")) {
        cap->setText(tr("Right"));
    } else if (key == QLatin1String("Left")) {
        cap->setText(tr("Left"));
    } else if (key == QLatin1String("Up")) {
        cap->setText(tr("Up"));
    } else if (key == QLatin1String("Down")) {
        cap->setText(tr("Down"));
    } else {
        cap->setText(key);
    }
    return cap;
}
