/*
 * Puts a single text label in a frame and sets its look through one style sheet.
 */
#include "CTNMenuAction.h"

#include <QHBoxLayout>
#include <QLabel>

CTNMenuAction::CTNMenuAction(const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_label(new QLabel(text, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_label);
    restyle(true);
}

// Changes the look only: the text goes from #DDDDDD to #A0A0A0, while the hover background works
// in both states and the widget's own enabled state is untouched.
void CTNMenuAction::restyle(bool enabled)
{
    setStyleSheet(enabled ? QStringLiteral("QFrame{background: transparent;}QFrame:hover{background: "
                                           "#696969;}QLabel{color: #DDDDDD; font-size: 12px;}")
                          : QStringLiteral("QFrame{background: transparent;}QFrame:hover{background: "
                                           "#696969;}QLabel{color: #A0A0A0; font-size: 12px;}"));
}
