// SPDX-License-Identifier: MIT
#include "radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QShortcutEvent>

namespace screen_reader
{

namespace
{

// Qt's own mnemonic handling focuses the button at once and checks it a tenth of a second
// later (an animated click); this checks first.
class MnemonicChecksFirst : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto *button = static_cast<QAbstractButton *>(watched);
        if (static_cast<QShortcutEvent *>(event)->isAmbiguous() || !button->isEnabled())
            return false;
        if (!button->isChecked())
            button->click();
        button->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
};

void updateStops(QButtonGroup *group)
{
    const bool anyChecked = group->checkedButton() != nullptr;
    for (QAbstractButton *button : group->buttons())
        button->setFocusPolicy(!anyChecked || button->isChecked() ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
}

} // namespace

void focusOnCheckedButton(QButtonGroup *group)
{
    auto *filter = new MnemonicChecksFirst(group);
    for (QAbstractButton *button : group->buttons())
        button->installEventFilter(filter);
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { updateStops(group); });
    updateStops(group);
}

} // namespace screen_reader
