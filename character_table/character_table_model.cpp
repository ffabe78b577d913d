// SPDX-License-Identifier: MIT
#include "character_table_model.h"

#include "code_generator.h"

namespace
{

// Clears only the Point bit of the mask and keeps the seven letter segments.
SegmentSet withoutPoint(SegmentSet segments)
{
    return SegmentSet::fromMask(std::uint8_t(segments.mask() & ~(1u << unsigned(Segment::Point))));
}

} // namespace

QString characterCaption(char character)
{
    return character == ' ' ? QStringLiteral("space") : QString(QLatin1Char(character));
}

// Letters 'a' to 'g' map to Segment(0) to Segment(6), so the point is never listed. A set of b, c,
// e, f and g gives "b c e f g".
QString segmentLetters(SegmentSet segments)
{
    QStringList letters;
    for (char letter = 'a'; letter <= 'g'; ++letter) {
        if (segments.contains(Segment(letter - 'a')))
            letters << QString(QLatin1Char(letter));
    }
    return letters.isEmpty() ? QStringLiteral("none") : letters.join(u' ');
}

CharacterTableModel::CharacterTableModel(const Font &font, const Wiring &wiring, QObject *parent)
    : QAbstractTableModel(parent), m_font(font), m_wiring(wiring)
{
}

void CharacterTableModel::setFont(const Font &font)
{
    // A reset, not a row signal, because a new font may have any number of rows.
    beginResetModel();
    m_font = font;
    endResetModel();
}

void CharacterTableModel::setWiring(const Wiring &wiring)
{
    // Only the code column depends on the wiring. The guard skips the signal on an empty table,
    // where index(-1, ...) would be invalid. The window ignores dataChanged that starts in this
    // column, so a new wiring is not taken as a font edit.
    m_wiring = wiring;
    if (rowCount() > 0)
        emit dataChanged(index(0, CodeColumn), index(rowCount() - 1, CodeColumn));
}

// Font::make does the validation. On refusal m_font is left as it was. No signals are emitted
// here; callers emit them.
bool CharacterTableModel::replaceFont(std::vector<SegmentCharacter> characters)
{
    Result<Font> font = Font::make(std::move(characters));
    if (!font)
        return false;
    m_font = *font;
    return true;
}

// Rows out of range are ignored. The edit is made on a copy of the characters, and the whole row
// is reported changed only when the font accepts the copy.
void CharacterTableModel::setSegments(int row, SegmentSet segments)
{
    if (row < 0 || row >= rowCount())
        return;
    std::vector<SegmentCharacter> characters = m_font.characters();
    characters[std::size_t(row)].segments = withoutPoint(segments);
    if (replaceFont(std::move(characters)))
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int CharacterTableModel::addCharacter(char character, SegmentSet segments)
{
    // The new font is built and checked before beginInsertRows, so a refusal returns -1 without
    // opening an insert that never ends.
    std::vector<SegmentCharacter> characters = m_font.characters();
    characters.push_back({character, withoutPoint(segments)});
    Result<Font> font = Font::make(std::move(characters));
    if (!font)
        return -1;
    // The row reported, and the one given to beginInsertRows, is the row count from before the
    // append.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_font = *font;
    endInsertRows();
    return row;
}

void CharacterTableModel::removeCharacter(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    std::vector<SegmentCharacter> characters = m_font.characters();
    characters.erase(characters.begin() + row);
    // As with adding, the font gets to refuse the smaller list before any remove signal is sent.
    Result<Font> font = Font::make(std::move(characters));
    if (!font)
        return;
    beginRemoveRows({}, row, row);
    m_font = *font;
    endRemoveRows();
}

int CharacterTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_font.characters().size());
}

int CharacterTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CharacterTableModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index that outlived a removed row.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SegmentCharacter &entry = m_font.characters()[std::size_t(index.row())];
    const std::uint8_t code = m_wiring.encode(entry.segments);
    switch (index.column()) {
    case CharacterColumn:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return characterCaption(entry.character);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        break;
    case GlyphColumn:
        // The raw mask is returned in an int for the delegate that paints the glyph column.
        if (role == SegmentsRole)
            return int(entry.segments.mask());
        // A screen reader reads the row as "H, lit segments b c e f g, code 0x89".
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return QStringLiteral("lit segments ") + segmentLetters(entry.segments);
        break;
    case CodeColumn:
        if (role == Qt::DisplayRole)
            return QString::fromStdString(codeLiteral(code));
        if (role == Qt::AccessibleTextRole)
            return QStringLiteral("code ") + QString::fromStdString(codeLiteral(code));
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant CharacterTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers have text; other orientations and roles get an empty
    // QVariant.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case CharacterColumn:
        return QStringLiteral("Character");
    case GlyphColumn:
        return QStringLiteral("Glyph");
    case CodeColumn:
        return QStringLiteral("Code");
    default:
        return {};
    }
}
