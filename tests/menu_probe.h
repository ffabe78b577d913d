#pragma once
// SPDX-License-Identifier: MIT
// Reading context menus as a person sees them: entries by their shown text.

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace menus
{

// An entry's text as shown, without its "&" mnemonic marker (iconText() would drop "..." too).
inline QString shown(const QAction *action)
{
    return action->text().remove(u'&');
}

// The entry of menu shown as text, or null.
inline QAction *findAction(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && shown(action) == text)
            return action;
    return nullptr;
}

// Every entry's shown text, separators left out.
inline QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << shown(action);
    return texts;
}

} // namespace menus
