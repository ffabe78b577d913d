// SPDX-License-Identifier: MIT
#include "atomic_file.h"

#include <QSaveFile>

QString writeFileAtomically(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk, a file size limit) shows in write()'s count:
    // a buffered QSaveFile can lose the rest at commit() and still report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(contents) != contents.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return path + QStringLiteral(": cannot be saved: ") + reason;
    }
    return {};
}
