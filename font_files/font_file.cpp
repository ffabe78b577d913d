// SPDX-License-Identifier: MIT
#include "font_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>

#include <algorithm>

namespace
{

constexpr QLatin1StringView FormatName("ledlumbix-font");
constexpr int Version = 1;

Result<Font> fault(const QString &message)
{
    return Result<Font>::failure(message.toStdString());
}

// Text from the file as a message shows it: quoted, control characters escaped, cut short.
QString quoted(const QString &text)
{
    constexpr qsizetype Longest = 24;
    QString shown;
    for (qsizetype index = 0; index < text.size() && index < Longest; ++index) {
        const QChar character = text.at(index);
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
            shown += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
        else if (character == u'"' || character == u'\\')
            shown += QLatin1Char('\\') + character;
        else
            shown += character;
    }
    if (text.size() > Longest)
        shown += QStringLiteral("...");
    return u'"' + shown + u'"';
}

QString characterName(char character)
{
    return QString::fromStdString(describeCharacterAt(std::string_view(&character, 1), 0));
}

// The keys an object may hold; the message names the first other one.
QString unknownKey(const QJsonObject &object, std::initializer_list<QLatin1StringView> known)
{
    for (auto key = object.constBegin(); key != object.constEnd(); ++key) {
        if (std::find(known.begin(), known.end(), key.key()) == known.end())
            return QStringLiteral("unknown key ") + quoted(key.key());
    }
    return {};
}

// The lit segments of one entry, or the message saying why its letters are wrong.
Result<SegmentSet> segmentsFrom(const QString &letters, const QString &owner)
{
    SegmentSet segments;
    for (const QChar letter : letters) {
        if (letter < u'a' || letter > u'g') {
            return Result<SegmentSet>::failure((owner + QStringLiteral(": segment letter ") +
                                                quoted(letter) +
                                                QStringLiteral(" is not one of a to g"))
                                                   .toStdString());
        }
        const auto segment = Segment(letter.unicode() - u'a');
        if (segments.contains(segment)) {
            return Result<SegmentSet>::failure((owner + QStringLiteral(": segment letter ") +
                                                quoted(letter) + QStringLiteral(" appears twice"))
                                                   .toStdString());
        }
        segments.insert(segment);
    }
    return Result<SegmentSet>::success(segments);
}

QByteArray jsonString(char character)
{
    // Printable ASCII only: the quote and the backslash are the two that need escaping.
    if (character == '"' || character == '\\')
        return QByteArray("\"\\") + character + '"';
    return QByteArray("\"") + character + '"';
}

} // namespace

Result<Font> parseFontFile(const QByteArray &bytes)
{
    if (bytes.size() > FontFileMaxBytes) {
        return fault(QStringLiteral("larger than 1 MiB (%1 bytes); a font file is far smaller")
                         .arg(bytes.size()));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return fault(
            QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset));
    }
    if (!document.isObject())
        return fault(QStringLiteral("not a font file: it holds a JSON list, not an object"));
    const QJsonObject top = document.object();

    const QJsonValue format = top.value(QLatin1StringView("format"));
    if (format.isUndefined())
        return fault(QStringLiteral("not a font file: \"format\" is missing"));
    if (format.toString() != FormatName) {
        return fault(
            QStringLiteral("not a font file: \"format\" is %1, not \"%2\"")
                .arg(format.isString() ? quoted(format.toString()) : QStringLiteral("not a text"),
                     FormatName));
    }
    const QJsonValue version = top.value(QLatin1StringView("version"));
    if (version.isUndefined())
        return fault(QStringLiteral("\"version\" is missing"));
    if (!version.isDouble())
        return fault(QStringLiteral("\"version\" is not a number"));
    if (version.toDouble() != Version) {
        return fault(QStringLiteral("font file version %1 is not supported (this program reads "
                                    "version %2)")
                         .arg(version.toDouble())
                         .arg(Version));
    }
    if (const QString unknown =
            unknownKey(top, {QLatin1StringView("format"), QLatin1StringView("version"),
                             QLatin1StringView("characters")});
        !unknown.isEmpty())
        return fault(unknown);
    const QJsonValue list = top.value(QLatin1StringView("characters"));
    if (list.isUndefined())
        return fault(QStringLiteral("\"characters\" is missing"));
    if (!list.isArray())
        return fault(QStringLiteral("\"characters\" is not a list"));

    std::vector<SegmentCharacter> characters;
    QHash<char, qsizetype> entryOf; // character -> its entry number, from 1
    const QJsonArray entries = list.toArray();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QString entryName = QStringLiteral("character entry %1").arg(index + 1);
        const QJsonValue entry = entries.at(index);
        if (!entry.isObject())
            return fault(entryName + QStringLiteral(" is not an object"));
        const QJsonObject object = entry.toObject();
        if (const QString unknown =
                unknownKey(object, {QLatin1StringView("character"), QLatin1StringView("segments")});
            !unknown.isEmpty())
            return fault(entryName + QStringLiteral(": ") + unknown);

        const QJsonValue characterValue = object.value(QLatin1StringView("character"));
        if (characterValue.isUndefined())
            return fault(entryName + QStringLiteral(": \"character\" is missing"));
        if (!characterValue.isString())
            return fault(entryName + QStringLiteral(": \"character\" is not a text"));
        const QString text = characterValue.toString();
        if (text.size() != 1 || text.at(0) < u' ' || text.at(0) > u'~') {
            return fault(entryName + QStringLiteral(": ") + quoted(text) +
                         QStringLiteral(" is not one printable ASCII character"));
        }
        const char character = char(text.at(0).unicode());
        if (const auto seen = entryOf.constFind(character); seen != entryOf.constEnd()) {
            return fault(QStringLiteral("character %1 appears twice (entries %2 and %3)")
                             .arg(characterName(character))
                             .arg(*seen)
                             .arg(index + 1));
        }
        entryOf.insert(character, index + 1);

        const QString owner = QStringLiteral("character ") + characterName(character);
        const QJsonValue segmentsValue = object.value(QLatin1StringView("segments"));
        if (segmentsValue.isUndefined())
            return fault(owner + QStringLiteral(": \"segments\" is missing"));
        if (!segmentsValue.isString())
            return fault(owner + QStringLiteral(": \"segments\" is not a text"));
        const Result<SegmentSet> segments = segmentsFrom(segmentsValue.toString(), owner);
        if (!segments)
            return Result<Font>::failure(segments.error());
        characters.push_back({character, *segments});
    }
    // Checked above already; the font's own check stays the last word.
    return Font::make(std::move(characters));
}

QByteArray fontFileBytes(const Font &font)
{
    QByteArray bytes = "{\n    \"format\": \"" + QByteArray(FormatName.data(), FormatName.size()) +
                       "\",\n    \"version\": " + QByteArray::number(Version) +
                       ",\n    \"characters\": [";
    const std::vector<SegmentCharacter> &characters = font.characters();
    for (std::size_t index = 0; index < characters.size(); ++index) {
        QByteArray letters;
        for (char letter = 'a'; letter <= 'g'; ++letter) {
            if (characters[index].segments.contains(Segment(letter - 'a')))
                letters += letter;
        }
        bytes += index == 0 ? "\n" : ",\n";
        bytes += "        {\"character\": " + jsonString(characters[index].character) +
                 ", \"segments\": \"" + letters + "\"}";
    }
    bytes += characters.empty() ? "]\n}\n" : "\n    ]\n}\n";
    return bytes;
}

Result<Font> readFontFile(const QString &path)
{
    const QString prefix = path + QStringLiteral(": ");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fault(prefix + QStringLiteral("cannot be read: ") + file.errorString());
    // The size first, so a huge file is never read; then at most one byte more than allowed,
    // for files whose size the folder does not tell (pipes, /proc).
    if (file.size() > FontFileMaxBytes) {
        return fault(prefix + QStringLiteral("larger than 1 MiB (%1 bytes); a font file is far "
                                             "smaller")
                                  .arg(file.size()));
    }
    const QByteArray bytes = file.read(FontFileMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fault(prefix + QStringLiteral("cannot be read: ") + file.errorString());
    const Result<Font> font = parseFontFile(bytes);
    if (!font)
        return fault(prefix + QString::fromStdString(font.error()));
    return font;
}

std::string writeFileAtomically(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk, a file size limit) shows in write()'s count:
    // a buffered QSaveFile can lose the rest at commit() and still report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(contents) != contents.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return (path + QStringLiteral(": cannot be saved: ") + reason).toStdString();
    }
    return {};
}

bool sameFont(const Font &first, const Font &second)
{
    const auto &a = first.characters();
    const auto &b = second.characters();
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SegmentCharacter &x, const SegmentCharacter &y) {
                          return x.character == y.character && x.segments == y.segments;
                      });
}
