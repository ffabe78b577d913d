// SPDX-License-Identifier: MIT
#include "atomic_file.h"

#include "program_text.h"

#include <QSaveFile>

#include <cerrno>
#include <sys/resource.h>

namespace
{

// Whether a file of that many bytes is more than this process may write (ulimit -f).
bool pastSizeLimit(qint64 bytes)
{
    struct rlimit limit {
    };
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           rlim_t(bytes) > limit.rlim_cur;
}

} // namespace

QString writeFileAtomically(const QString &path, const QByteArray &contents)
{
    const auto failed = [&path](const QString &reason) {
        return path + QStringLiteral(": cannot be saved: ") + reason;
    };
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk, a file size limit) shows in write()'s count:
    // a buffered QSaveFile can lose the rest at commit() and still report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    // After a short write QSaveFile keeps no error (its text is "Unknown error"): the reason
    // is the errno of the write that stopped, or the size limit the file would pass.
    qint64 written = 0;
    int writeError = 0;
    while (written < contents.size()) {
        errno = 0;
        const qint64 count = file.write(contents.constData() + written, contents.size() - written);
        if (count <= 0) {
            writeError = errno;
            break;
        }
        written += count;
    }
    if (written == contents.size() && file.commit())
        return {};
    const QString qtReason = file.errorString();
    file.cancelWriting();
    if (writeError == EFBIG || pastSizeLimit(contents.size()))
        return failed(QString::fromStdString(fileFaultReason(EFBIG)));
    if (written < contents.size() && writeError != 0)
        return failed(QString::fromStdString(fileFaultReason(writeError)));
    return failed(qtReason);
}
