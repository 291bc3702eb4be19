#include "CTNShorCutDialog.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>

namespace {

// Rows beyond these start a column of their own beside, so that the list stays on the screen.
constexpr int kRowsPerColumn = 10;
constexpr int kOneColumnWidth = 430;
// Two columns still fit a screen 800 pixels wide.
constexpr int kColumnWidth = 380;

} // namespace

CTNShorCutDialog::CTNShorCutDialog(QWidget* actionSource, QWidget* parent)
    : CTNBaseDialog(parent)
{
    initTitleBar();
    setTitle(tr("Shortcut"));
    setButtonBarVisible(false);

    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    grid->setVerticalSpacing(15);
    grid->setHorizontalSpacing(30);
    grid->setContentsMargins(0, 10, 0, 10);
    const QList<QAction*> actions = actionSource ? actionSource->actions() : QList<QAction*>();
    for (int index = 0; index < actions.size(); ++index)
        grid->addWidget(makeRow(actions.at(index), content), index % kRowsPerColumn, index / kRowsPerColumn);
    setContentWidget(content, 10);
    const int columns = qMax(1, (int(actions.size()) + kRowsPerColumn - 1) / kRowsPerColumn);
    resize(columns == 1 ? kOneColumnWidth : kColumnWidth * columns, 350);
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
    const QList<QKeySequence> shortcuts = action->shortcuts();
    for (int index = 0; index < shortcuts.size(); ++index) {
        // The second key of an action that has two: "+ / =".
        if (index > 0) {
            auto* separator = new QLabel(QStringLiteral("/"), row);
            separator->setObjectName(QStringLiteral("label_12px"));
            layout->addWidget(separator);
        }
        for (const QString& key : keyCaps(shortcuts.at(index)))
            layout->addWidget(makeKeyCap(key, row));
    }
    if (shortcuts.isEmpty())
        layout->addWidget(makeKeyCap(QString(), row));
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
