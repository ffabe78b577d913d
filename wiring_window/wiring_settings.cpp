// SPDX-License-Identifier: MIT
#include "wiring_settings.h"

#include "program_text.h"
#include "wiring_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QString PolarityKey = QStringLiteral("Wiring/polarity");
const QString BitOrderKey = QStringLiteral("Wiring/bits");
// Absent in files saved before digits could be mounted otherwise: upright.
const QString OrientationKey = QStringLiteral("Wiring/orientation");

std::unique_ptr<QSettings> openSettings(const QString &fileName)
{
    if (fileName.isEmpty()) {
        return std::make_unique<QSettings>(QStringLiteral("LED Lumbix"),
                                           QStringLiteral("LED Lumbix"));
    }
    return std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

// The files QSettings reads for these settings, the user's own: QSettings reads them as it is
// made, and opening a FIFO waits for a writer, so they are looked at first.
QStringList userFiles(const QString &fileName)
{
    if (!fileName.isEmpty())
        return {fileName};
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {config + QStringLiteral("/LED Lumbix/LED Lumbix.conf"),
            config + QStringLiteral("/LED Lumbix.conf")};
}

// The first of those files that exists but is not a regular file (a FIFO, a device, a
// socket, a folder), or an empty text.
QString irregularFile(const QString &fileName)
{
    for (const QString &path : userFiles(fileName)) {
        struct stat status {
        };
        if (stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return path;
    }
    return {};
}

// A stored value as text. An INI file edited by hand may hold the bit order unquoted, which
// QSettings reads as a list at its commas; anything else is not text at all.
std::optional<QString> storedText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return std::nullopt;
}

// A stored value as a message echoes it: escaped and cut like any typed value, since the
// file may hold anything.
QString quoted(const QString &text)
{
    return QString::fromStdString(
        quotedText(text.toStdString(), '"', EchoedInputCharacters, Escapes::C));
}

// What OK in the Wiring dialog does to a file whose wiring was not taken.
const QString ReplacesTheValues = QStringLiteral("OK replaces it with the wiring shown here.");
const QString ReplacesTheFile = QStringLiteral(
    "OK replaces the file with the wiring shown here and keeps the old one as %1.damaged.");
const QString CannotReplace = QStringLiteral("OK keeps the wiring shown here only until LED "
                                             "Lumbix closes.");

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool exists(const QString &path)
{
    struct stat status {
    };
    return lstat(encoded(path).constData(), &status) == 0;
}

// Why a call on the settings file or its folder failed, in the user's words; estimate is
// about how large the file would have been.
QString why(int error, const QString &folder, qint64 estimate)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("the folder %1 is read-only").arg(folder);
    case EROFS:
        return QStringLiteral("the folder %1 is on a read-only file system").arg(folder);
    case ENOSPC:
        return QStringLiteral("the disk that holds %1 is full").arg(folder);
    case EDQUOT:
        return QStringLiteral("your disk quota for %1 is used up").arg(folder);
    case EFBIG: {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const QString bytes = limit.rlim_cur == RLIM_INFINITY
                                  ? QStringLiteral("unknown")
                                  : QString::number(quint64(limit.rlim_cur));
        return QStringLiteral("the file would be larger than the size limit (%1 bytes, set by "
                              "ulimit -f; the file needs about %2)")
            .arg(bytes)
            .arg(estimate);
    }
    case ENOTDIR:
        return QStringLiteral("%1 is not a folder").arg(folder);
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case 0:
        return QStringLiteral("the system gave no reason");
    default:
        return QStringLiteral("the system says: %1").arg(QString::fromLocal8Bit(strerror(error)));
    }
}

// Makes the folder and those above it that are missing, as QSettings would; returns why it
// cannot, or an empty text.
QString makeFolder(const QString &folder)
{
    QStringList missing; // the nearest to the root first
    QString at = folder;
    struct stat status {
    };
    while (stat(encoded(at).constData(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return why(errno, at, 0);
        missing.prepend(at);
        const QString parent = QFileInfo(at).absolutePath();
        if (parent == at)
            return why(errno, at, 0);
        at = parent;
    }
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is a file, not a folder").arg(at);
    for (const QString &folderToMake : missing) {
        if (mkdir(encoded(folderToMake).constData(), 0777) != 0 && errno != EEXIST) {
            return QStringLiteral("the folder %1 cannot be made: %2")
                .arg(folderToMake, why(errno, QFileInfo(folderToMake).absolutePath(), 0));
        }
    }
    return {};
}

// The errno that writing about estimate bytes to file meets, or 0: QSettings says only that
// its write failed, and this one fails for the same reason (a full disk, the size limit).
int writeError(int file, qint64 estimate)
{
    const std::string filler(std::size_t(estimate), '\n');
    std::size_t written = 0;
    while (written < filler.size()) {
        const ssize_t now = write(file, filler.data() + written, filler.size() - written);
        if (now < 0)
            return errno == EINTR ? writeError(file, qint64(filler.size() - written)) : errno;
        written += std::size_t(now);
    }
    return fsync(file) == 0 ? 0 : errno;
}

// Which file is at path now, and as it is: it changes when the file is replaced or written.
std::optional<std::array<qint64, 5>> fileIdentity(const QString &path)
{
    struct stat status {
    };
    if (stat(encoded(path).constData(), &status) != 0)
        return std::nullopt;
    return std::array<qint64, 5>{qint64(status.st_dev), qint64(status.st_ino),
                                 qint64(status.st_size), qint64(status.st_mtim.tv_sec),
                                 qint64(status.st_mtim.tv_nsec)};
}

QString notSaved(const QString &fileName, const QString &why)
{
    return QStringLiteral("The wiring could not be saved in %1: %2, so it holds only until LED "
                          "Lumbix closes.")
        .arg(fileName, why);
}

} // namespace

WiringSettings::WiringSettings() = default;

WiringSettings::WiringSettings(QString fileName) : m_fileName(std::move(fileName)) {}

const Wiring &WiringSettings::wiring()
{
    if (!m_wiring)
        m_wiring = read();
    return *m_wiring;
}

QString WiringSettings::fileName() const
{
    if (const QString irregular = irregularFile(m_fileName); !irregular.isEmpty())
        return irregular;
    return openSettings(m_fileName)->fileName();
}

Wiring WiringSettings::read()
{
    if (const QString irregular = irregularFile(m_fileName); !irregular.isEmpty()) {
        return fallBack(irregular,
                        QStringLiteral("it is not a regular file (a FIFO, a device, a socket or "
                                       "a folder)"),
                        CannotReplace);
    }
    const std::unique_ptr<QSettings> settings = openSettings(m_fileName);
    // QSettings reads the file at the first question, and each section at the first
    // question about it: only then does it know a fault anywhere in the file.
    settings->allKeys();
    if (const auto identity = fileIdentity(settings->fileName()))
        m_readFile = ReadFile{*identity, settings->status() != QSettings::NoError};
    const bool hasPolarity = settings->contains(PolarityKey);
    const bool hasBitOrder = settings->contains(BitOrderKey);
    if (settings->status() != QSettings::NoError) {
        return fallBack(settings->fileName(),
                        settings->status() == QSettings::FormatError
                            ? QStringLiteral("the file is not a settings file")
                            : QStringLiteral("the file cannot be read"),
                        ReplacesTheFile.arg(settings->fileName()));
    }
    if (!hasPolarity && !hasBitOrder)
        return Wiring::window(); // never saved: no fault
    if (!hasPolarity || !hasBitOrder) {
        return fallBack(settings->fileName(),
                        (hasPolarity ? BitOrderKey : PolarityKey) + QStringLiteral(" is missing"),
                        ReplacesTheValues);
    }
    const QVariant polarityValue = settings->value(PolarityKey);
    const QVariant bitOrderValue = settings->value(BitOrderKey);
    for (const auto &[key, value] :
         {std::pair{PolarityKey, polarityValue}, std::pair{BitOrderKey, bitOrderValue}}) {
        if (!storedText(value)) {
            return fallBack(settings->fileName(),
                            QStringLiteral("%1 holds a %2, not text")
                                .arg(key, QString::fromLatin1(value.typeName())),
                            ReplacesTheValues);
        }
    }

    const QString polarityText = *storedText(polarityValue);
    const std::optional<Polarity> polarity = polarityNamed(polarityText.toStdString());
    if (!polarity) {
        return fallBack(settings->fileName(),
                        QStringLiteral("%1 %2 is neither \"anode\" nor \"cathode\"")
                            .arg(PolarityKey, quoted(polarityText)),
                        ReplacesTheValues);
    }
    const QString bitOrderText = *storedText(bitOrderValue);
    const Result<Wiring> wiring = Wiring::parse(bitOrderText.toStdString(), *polarity);
    if (!wiring) {
        return fallBack(
            settings->fileName(),
            QStringLiteral("%1 %2: %3")
                .arg(BitOrderKey, quoted(bitOrderText), QString::fromStdString(wiring.error())),
            ReplacesTheValues);
    }
    if (!settings->contains(OrientationKey))
        return *wiring;
    const QVariant orientationValue = settings->value(OrientationKey);
    const std::optional<QString> orientationText = storedText(orientationValue);
    if (!orientationText) {
        return fallBack(settings->fileName(),
                        QStringLiteral("%1 holds a %2, not text")
                            .arg(OrientationKey, QString::fromLatin1(orientationValue.typeName())),
                        ReplacesTheValues);
    }
    const Result<Orientation> orientation = orientationNamed(orientationText->toStdString());
    if (!orientation) {
        return fallBack(settings->fileName(),
                        QStringLiteral("%1 %2: %3")
                            .arg(OrientationKey, quoted(*orientationText),
                                 QString::fromStdString(orientation.error())),
                        ReplacesTheValues);
    }
    return wiring->oriented(*orientation);
}

Wiring WiringSettings::fallBack(const QString &fileName, const QString &fault,
                                const QString &whatOkDoes)
{
    qWarning().noquote() << QStringLiteral("ignoring the saved wiring in %1: %2; "
                                           "using the window's own wiring (anode, %3)")
                                .arg(fileName, fault,
                                     QString::fromStdString(Wiring::window().bitOrder()));
    m_readFault = QStringLiteral("The saved wiring in %1 could not be read: %2. %3")
                      .arg(fileName, fault, whatOkDoes);
    return Wiring::window();
}

QString WiringSettings::readFault() const
{
    return m_readFault;
}

QString WiringSettings::save(const Wiring &wiring)
{
    m_wiring = wiring;
    emit changed();
    if (const QString irregular = irregularFile(m_fileName); !irregular.isEmpty()) {
        return notSaved(irregular, QStringLiteral("it is not a regular file (a FIFO, a device, a "
                                                  "socket or a folder)"));
    }

    // What the file holds now: its other settings stay; a file QSettings cannot read is set
    // aside whole rather than rewritten from the part of it that could be read.
    QString fileName;
    QList<std::pair<QString, QVariant>> kept;
    bool unreadable = false;
    {
        const std::unique_ptr<QSettings> current = openSettings(m_fileName);
        fileName = current->fileName();
        const QStringList keys = current->allKeys(); // read first: then the status is known
        const auto identity = fileIdentity(fileName);
        unreadable = m_readFile && identity && m_readFile->identity == *identity
                         ? m_readFile->unreadable
                         : current->status() != QSettings::NoError;
        if (!unreadable) {
            for (const QString &key : keys)
                kept.append({key, current->value(key)});
        }
    }
    kept.append({PolarityKey, QString::fromLatin1(polarityName(wiring.polarity()))});
    kept.append({BitOrderKey, QString::fromStdString(wiring.bitOrder())});
    kept.append({OrientationKey,
                 QString::fromUtf8(orientationName(wiring.orientation()).data(),
                                   qsizetype(orientationName(wiring.orientation()).size()))});
    qint64 estimate = 16;
    for (const auto &[key, value] : kept)
        estimate += key.size() + value.toString().size() + 8;

    // A link to the file is followed, so the link stays.
    const QFileInfo linked(fileName);
    const QString target =
        linked.isSymLink() && linked.exists() ? linked.canonicalFilePath() : fileName;
    const QString folder = QFileInfo(target).absolutePath();
    if (const QString fault = makeFolder(folder); !fault.isEmpty())
        return notSaved(fileName, fault);
    const bool targetExists = exists(target);
    if (targetExists && faccessat(AT_FDCWD, encoded(target).constData(), W_OK, AT_EACCESS) != 0) {
        return notSaved(fileName, errno == EACCES || errno == EPERM
                                      ? QStringLiteral("the file is read-only")
                                      : why(errno, folder, estimate));
    }

    // Written whole beside the file, then put in its place: the file is either as it was or
    // the new one, never half of it.
    QByteArray temporary = encoded(target + QStringLiteral(".XXXXXX"));
    const int temporaryFile = mkstemp(temporary.data());
    if (temporaryFile < 0)
        return notSaved(fileName, why(errno, folder, estimate));
    struct stat status {
    };
    if (targetExists && stat(encoded(target).constData(), &status) == 0)
        fchmod(temporaryFile, status.st_mode & 07777);
    const QString temporaryName = QFile::decodeName(temporary);
    bool written = false;
    {
        QSettings settings(temporaryName, QSettings::IniFormat);
        for (const auto &[key, value] : kept)
            settings.setValue(key, value);
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    const auto fail = [&](int error) {
        unlink(temporary.constData());
        close(temporaryFile);
        return notSaved(fileName, why(error, folder, estimate));
    };
    if (!written)
        return fail(writeError(temporaryFile, estimate));
    const QString damaged = target + QStringLiteral(".damaged");
    const bool setAside = unreadable && targetExists;
    if (setAside && rename(encoded(target).constData(), encoded(damaged).constData()) != 0)
        return fail(errno);
    if (rename(temporary.constData(), encoded(target).constData()) != 0) {
        const int error = errno;
        if (setAside)
            rename(encoded(damaged).constData(), encoded(target).constData());
        return fail(error);
    }
    close(temporaryFile);
    m_readFault.clear();
    if (const auto identity = fileIdentity(fileName))
        m_readFile = ReadFile{*identity, false};
    return {};
}
