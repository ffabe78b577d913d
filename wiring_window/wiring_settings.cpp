// SPDX-License-Identifier: MIT
#include "wiring_settings.h"

#include "wiring_text.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <memory>
#include <sys/stat.h>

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

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// One line on standard error; the caller falls back to the window's own wiring.
void warn(const QString &fileName, const QString &fault)
{
    qWarning().noquote() << QStringLiteral("ignoring the saved wiring in %1: %2; "
                                           "using the window's own wiring (anode, %3)")
                                .arg(fileName, fault,
                                     QString::fromStdString(Wiring::window().bitOrder()));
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

Wiring WiringSettings::read() const
{
    if (const QString irregular = irregularFile(m_fileName); !irregular.isEmpty()) {
        warn(irregular, QStringLiteral("it is not a regular file (a FIFO, a device, a socket or "
                                       "a folder)"));
        return Wiring::window();
    }
    const std::unique_ptr<QSettings> settings = openSettings(m_fileName);
    if (settings->status() != QSettings::NoError) {
        warn(settings->fileName(), settings->status() == QSettings::FormatError
                                       ? QStringLiteral("the file is not a settings file")
                                       : QStringLiteral("the file cannot be read"));
        return Wiring::window();
    }
    const bool hasPolarity = settings->contains(PolarityKey);
    const bool hasBitOrder = settings->contains(BitOrderKey);
    if (!hasPolarity && !hasBitOrder)
        return Wiring::window(); // never saved: no fault
    if (!hasPolarity || !hasBitOrder) {
        warn(settings->fileName(),
             (hasPolarity ? BitOrderKey : PolarityKey) + QStringLiteral(" is missing"));
        return Wiring::window();
    }
    const QVariant polarityValue = settings->value(PolarityKey);
    const QVariant bitOrderValue = settings->value(BitOrderKey);
    for (const auto &[key, value] :
         {std::pair{PolarityKey, polarityValue}, std::pair{BitOrderKey, bitOrderValue}}) {
        if (!storedText(value)) {
            warn(settings->fileName(), QStringLiteral("%1 holds a %2, not text")
                                           .arg(key, QString::fromLatin1(value.typeName())));
            return Wiring::window();
        }
    }

    const QString polarityText = *storedText(polarityValue);
    const std::optional<Polarity> polarity = polarityNamed(polarityText.toStdString());
    if (!polarity) {
        warn(settings->fileName(), QStringLiteral("%1 %2 is neither \"anode\" nor \"cathode\"")
                                       .arg(PolarityKey, quoted(polarityText)));
        return Wiring::window();
    }
    const QString bitOrderText = *storedText(bitOrderValue);
    const Result<Wiring> wiring = Wiring::parse(bitOrderText.toStdString(), *polarity);
    if (!wiring) {
        warn(settings->fileName(),
             QStringLiteral("%1 %2: %3")
                 .arg(BitOrderKey, quoted(bitOrderText), QString::fromStdString(wiring.error())));
        return Wiring::window();
    }
    if (!settings->contains(OrientationKey))
        return *wiring;
    const QVariant orientationValue = settings->value(OrientationKey);
    const std::optional<QString> orientationText = storedText(orientationValue);
    if (!orientationText) {
        warn(settings->fileName(),
             QStringLiteral("%1 holds a %2, not text")
                 .arg(OrientationKey, QString::fromLatin1(orientationValue.typeName())));
        return Wiring::window();
    }
    const Result<Orientation> orientation = orientationNamed(orientationText->toStdString());
    if (!orientation) {
        warn(settings->fileName(), QStringLiteral("%1 %2: %3")
                                       .arg(OrientationKey, quoted(*orientationText),
                                            QString::fromStdString(orientation.error())));
        return Wiring::window();
    }
    return wiring->oriented(*orientation);
}

QString WiringSettings::save(const Wiring &wiring)
{
    m_wiring = wiring;
    emit changed();
    if (const QString irregular = irregularFile(m_fileName); !irregular.isEmpty()) {
        return QStringLiteral("The wiring could not be saved in %1: it is not a regular file "
                              "(a FIFO, a device, a socket or a folder), so the wiring holds "
                              "only until LED Lumbix closes.")
            .arg(irregular);
    }
    const std::unique_ptr<QSettings> settings = openSettings(m_fileName);
    settings->setValue(PolarityKey, QString::fromLatin1(polarityName(wiring.polarity())));
    settings->setValue(BitOrderKey, QString::fromStdString(wiring.bitOrder()));
    settings->setValue(OrientationKey,
                       QString::fromUtf8(orientationName(wiring.orientation()).data(),
                                         qsizetype(orientationName(wiring.orientation()).size())));
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return {};
    return QStringLiteral("The wiring could not be saved in %1, so it holds only until LED "
                          "Lumbix closes. Is the folder read-only, or the disk full?")
        .arg(settings->fileName());
}
