#pragma once
// SPDX-License-Identifier: MIT

#include <QByteArray>
#include <QString>

// Replaces the file at path with contents atomically (QSaveFile: written beside it, renamed
// over it once whole), so on any failure the old file is left as it was. Returns the message
// ("path: cannot be saved: ..."), empty when saved.
QString writeFileAtomically(const QString &path, const QByteArray &contents);
