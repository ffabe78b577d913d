// SPDX-License-Identifier: MIT
#include "form1.h"

#include "app_icon.h"
#include "bgr_colour.h"
#include "binary_entry.h"
#include "bit_button.h"
#include "character_table_window.h"
#include "context_menus.h"
#include "form2.h"
#include "message_window.h"
#include "seven_segment_font.h"
#include "top_level_windows.h"
#include "twips.h"
#include "wiring_dialog.h"
#include "wiring_settings.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

namespace
{

constexpr std::uint32_t WindowBackground = 0x0000C000;
constexpr std::uint32_t FrameColour = 0x00008000;
constexpr std::uint32_t LightRuleColour = 0x0080FF80;
constexpr std::uint32_t ReadoutBackground = 0x00000000;
constexpr std::uint32_t ReadoutText = 0x00C0FFC0;

struct TwipsRect {
    int left, top, width, height;
};

// The segments in the usual a-g, dp order: index 0 is the top bar.
constexpr std::array<TwipsRect, 8> SegmentRects{{
    {720, 360, 495, 195},   // 0 a: top bar
    {1280, 480, 135, 435},  // 1 b: upper right
    {1280, 1080, 135, 435}, // 2 c: lower right
    {720, 1440, 495, 195},  // 3 d: bottom bar
    {520, 1080, 135, 435},  // 4 e: lower left
    {520, 480, 135, 435},   // 5 f: upper left
    {720, 890, 495, 195},   // 6 g: middle bar
    {1530, 1440, 135, 195}, // 7 dp: point, right of the bottom bar
}};

// What a screen reader calls each segment button, and its tooltip, in the same order.
const std::array<QString, 8> SegmentNames{
    QStringLiteral("Segment a, top bar"),         QStringLiteral("Segment b, upper right bar"),
    QStringLiteral("Segment c, lower right bar"), QStringLiteral("Segment d, bottom bar"),
    QStringLiteral("Segment e, lower left bar"),  QStringLiteral("Segment f, upper left bar"),
    QStringLiteral("Segment g, middle bar"),      QStringLiteral("Decimal point"),
};

// Bit i of the display row; bit 7 is leftmost. The left edge is worked out in
// twips before conversion so that rounding does not add up along the row.
constexpr TwipsRect displayRect(int index)
{
    return {1800 - 230 * index, 2880, 135, 315};
}

// The black panels behind the digit and the display row, with a 3-pixel frame.
enum Panel { DigitPanel, DisplayPanel };
constexpr std::array<TwipsRect, 2> PanelRects{{
    {240, 240, 1695, 1575}, // Shape1
    {120, 2760, 1935, 495}, // Shape2
}};
constexpr int PanelBorderPixels = 3;

// The double rule between the two halves: dark above light, each 2 pixels, full width.
struct Rule {
    int topTwips;
    std::uint32_t colour;
};
constexpr std::array<Rule, 2> Rules{{{2660, FrameColour}, {2680, LightRuleColour}}};
constexpr int RulePixels = 2;

// Room in the binary prompt's title bar for the icon and three buttons beside the title.
constexpr int TitleBarButtonsRoom = 130;

constexpr int ClientWidthTwips = 2160;
constexpr int ClientHeightTwips = 4125;

QRect toPixels(const TwipsRect &r)
{
    return twipsRect(r.left, r.top, r.width, r.height);
}

// A lit button wears LitColour and a dark one UnlitColour; which digit lights it is the
// caller's colour rule.
void setFace(BitButton *button, bool lit)
{
    button->setFace(bgrColour(lit ? LitColour : UnlitColour), lit);
}

// A bit index as text; cheaper than QString::arg, which shows in the start-up time.
QChar digit(int index)
{
    return QChar(char16_t(u'0' + index));
}

void nameButton(BitButton *button, const QString &name, const QString &description)
{
    button->setSpokenText(name, description);
    button->setToolTip(name);
}

QFont readoutFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

QLabel *makeReadout(QWidget *parent, const QString &caption, const QRect &geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(readoutFont());
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, bgrColour(ReadoutBackground));
    palette.setColor(QPalette::WindowText, bgrColour(ReadoutText));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QString toQString(const std::string &text)
{
    return QString::fromStdString(text);
}

// What a screen reader hears after a bit button's description: its byte as the readouts show it.
QString spokenReadout(const QString &half, const BitRegister &bits)
{
    return half + QStringLiteral(" byte ") + toQString(bits.BinaryText()) +
           QStringLiteral(", hex ") + toQString(bits.HexText());
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("LED Lumbix"));
    setWindowIcon(applicationIcon());
    setFixedSize(QSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips)));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, bgrColour(WindowBackground));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // Controls are made in keyboard focus order: LED 0-7, "?", Display 0-7.
    auto *segmentGroup = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        LED[i] = new BitButton(this);
        LED[i]->setObjectName(QStringLiteral("LED") + digit(i));
        LED[i]->setGeometry(toPixels(SegmentRects[i]));
        setFace(LED[i], true); // reset register: every segment lit
        nameButton(LED[i], SegmentNames[i],
                   QStringLiteral("Bit ") + digit(i) +
                       QStringLiteral(" of the segment byte, lit when 0"));
        LED[i]->setSpokenReadout(
            [this] { return spokenReadout(QStringLiteral("segment"), LEDBits); });
        segmentGroup->addButton(LED[i], i);
    }
    connect(segmentGroup, &QButtonGroup::idClicked, this, &Form1::ToggleSegment);

    Command1 = new QPushButton(QStringLiteral("?"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // 1910 + 255 twips reaches past the 2160-twip client width; the window clips the button.
    Command1->setGeometry(twipsRect(1910, 3840, 255, 265));
    Command1->setAccessibleName(QStringLiteral("About LED Lumbix"));
    Command1->setToolTip(QStringLiteral("About LED Lumbix"));
    connect(Command1, &QPushButton::clicked, this, &Form1::ShowAbout);

    auto *displayGroup = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        Display[i] = new BitButton(this);
        Display[i]->setObjectName(QStringLiteral("Display") + digit(i));
        Display[i]->setGeometry(toPixels(displayRect(i)));
        setFace(Display[i], false);
        nameButton(Display[i], QStringLiteral("Display bit ") + digit(i),
                   QStringLiteral("Bit ") + digit(i) +
                       QStringLiteral(" of the display byte, lit when 1"));
        Display[i]->setSpokenReadout(
            [this] { return spokenReadout(QStringLiteral("display"), DisplayBits); });
        displayGroup->addButton(Display[i], i);
    }
    connect(displayGroup, &QButtonGroup::idClicked, this, &Form1::ToggleDisplayBit);

    Label1 = makeReadout(this, QStringLiteral("00000000"), twipsRect(480, 1920, 1215, 315));
    Label2 = makeReadout(this, QStringLiteral("00"), twipsRect(480, 2280, 1215, 315));
    Label3 = makeReadout(this, QStringLiteral("00000000"), twipsRect(480, 3360, 1215, 315));
    Label4 = makeReadout(this, QStringLiteral("00"), twipsRect(480, 3720, 1215, 315));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label1->installEventFilter(this);
    // A readout's text is what a screen reader reads as its name; this says what it is.
    Label1->setAccessibleDescription(QStringLiteral("Segment byte in binary"));
    Label2->setAccessibleDescription(QStringLiteral("Segment byte in hexadecimal"));
    Label3->setAccessibleDescription(QStringLiteral("Display byte in binary"));
    Label4->setAccessibleDescription(QStringLiteral("Display byte in hexadecimal"));
    for (QLabel *readout : {Label1, Label2, Label3, Label4})
        readout->setContextMenuPolicy(Qt::NoContextMenu); // handled by this window

    // Keyboards without a menu key: Shift+F10 opens the focused button's context menu.
    auto *menuShortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuShortcut, &QShortcut::activated, this, [this] {
        if (QWidget *focused = focusWidget())
            popUpContextMenu(focused->mapTo(this, focused->rect().center()), true);
    });

    // Tab follows the order the controls were made in; stated once more so that it
    // cannot drift if that order changes.
    QList<QWidget *> focusOrder(LED.begin(), LED.end());
    focusOrder << Command1;
    focusOrder.append(QList<QWidget *>(Display.begin(), Display.end()));
    for (qsizetype stop = 1; stop < focusOrder.size(); ++stop)
        setTabOrder(focusOrder[stop - 1], focusOrder[stop]);

    // The load step. The faces and captions above already show two reset registers.
    LEDBits.Reset();
    DisplayBits.Reset();
}

Form1::~Form1() = default;

void Form1::setTextPrompt(TextPrompt prompt)
{
    m_prompt = std::move(prompt);
}

WiringSettings &Form1::wiringSettings()
{
    if (!m_wiringSettings)
        m_wiringSettings = std::make_unique<WiringSettings>();
    return *m_wiringSettings;
}

void Form1::setWiringSettings(std::unique_ptr<WiringSettings> settings)
{
    m_wiringSettings = std::move(settings);
}

Form2 *Form1::aboutWindow() const
{
    return m_about;
}

CharacterTableWindow *Form1::characterTable() const
{
    return m_characterTable;
}

void Form1::ToggleSegment(int index)
{
    const std::string digit = LEDBits.Toggle(index);
    // A segment is lit by a 0 bit.
    setFace(LED[index], digit != "1");
    UpdateDisplays();
}

void Form1::ToggleDisplayBit(int index)
{
    const std::string digit = DisplayBits.Toggle(index);
    // A display bit is lit by a 1 bit, the opposite of the segments.
    setFace(Display[index], digit == "1");
    UpdateDisplays();
}

void Form1::UpdateDisplays()
{
    Label1->setText(toQString(LEDBits.BinaryText()));
    Label3->setText(toQString(DisplayBits.BinaryText()));
    Label2->setText(toQString(LEDBits.HexText()));
    Label4->setText(toQString(DisplayBits.HexText()));
}

void Form1::EnterBinary()
{
    const std::optional<QString> entry = ParseBinaryEntry(askForBinary());
    if (!entry)
        return;
    setSegmentsFromBinary(*entry);
}

// digits: eight "0"/"1" characters, the leftmost for cell 7.
void Form1::setSegmentsFromBinary(const QString &digits)
{
    // Each cell ends as typed, and faces and readouts follow the same road as a click.
    ApplyBinaryEntry(digits, LEDBits, [this](int index) { ToggleSegment(index); });
}

void Form1::showCharacter(const SegmentCharacter &character)
{
    // Written as a binary entry would be, in the window's own wiring; the point keeps its
    // digit.
    SegmentSet lit;
    for (Segment segment : AllSegments) {
        if (segment != Segment::Point && character.segments.contains(segment))
            lit.insert(segment);
    }
    if (litSegments(LEDBits).contains(Segment::Point))
        lit.insert(Segment::Point);
    const std::uint8_t code = Wiring::window().encode(lit);
    QString digits;
    for (int bit = 7; bit >= 0; --bit)
        digits += (code >> bit) & 1u ? u'1' : u'0';
    setSegmentsFromBinary(digits);
}

QString Form1::askForBinary()
{
    if (m_prompt)
        return m_prompt();
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    const QString title = QStringLiteral("Enter a Binary Number");
    dialog.setWindowTitle(title);
    dialog.setLabelText(QStringLiteral("Enter a Binary Number:"));
    dialog.setTextValue(QString());
    // Title bars draw the title in a bolder or larger font than the dialog's, beside an icon
    // and up to three buttons; the dialog's own width leaves too little room for the title.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    dialog.resize(std::max(dialog.sizeHint().width(),
                           QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarButtonsRoom),
                  dialog.sizeHint().height());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

void Form1::ShowAbout()
{
    // Disabling this window takes the focus from its control; it goes back there afterwards.
    QPointer<QWidget> focusBefore = focusWidget();
    auto *about = new Form2(this);
    connect(about, &Form2::unloaded, this, [this, focusBefore] {
        m_about = nullptr;
        setEnabled(true);
        if (focusBefore)
            focusBefore->setFocus(Qt::OtherFocusReason);
        // Once the About window has gone, so that the window manager gives the focus here.
        QMetaObject::invokeMethod(this, &QWidget::activateWindow, Qt::QueuedConnection);
    });
    m_about = about;
    setEnabled(false);
    // The About window is a child window of this one and would be disabled with it.
    about->setEnabled(true);
    about->show();
    // Window managers such as openbox and mutter leave a new utility window unfocused
    // unless the program asks: without this, keys would go to the disabled main window.
    about->activateWindow();
}

void Form1::EditWiring()
{
    // Window-modal: the digit cannot change under the dialog's preview.
    auto *dialog = new WiringDialog(wiringSettings(), litSegments(LEDBits), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Clear of the digit it previews.
    QRect digit;
    for (const BitButton *segment : LED)
        digit |= segment->geometry();
    placeBeside(dialog, this, QRect(mapToGlobal(digit.topLeft()), digit.size()));
    dialog->open();
}

void Form1::ShowCharacterTable()
{
    // One at a time: a second choice raises the open one. As a child window it is held with
    // this one while the About window is open.
    if (!m_characterTable) {
        m_characterTable = new CharacterTableWindow(
            {[this](const SegmentCharacter &character) { showCharacter(character); },
             [this] { return litSegments(LEDBits); }, [this] { return wiringSettings().wiring(); }},
            this);
        connect(&wiringSettings(), &WiringSettings::changed, m_characterTable,
                &CharacterTableWindow::refreshWiring);
        messageFollowsTheTable();
    }
    m_characterTable->setWindowState(m_characterTable->windowState() & ~Qt::WindowMinimized);
    m_characterTable->show();
    m_characterTable->raise();
    m_characterTable->activateWindow();
}

void Form1::ShowMessageWindow()
{
    // One at a time, as the character table; it shows the table's font while the table is
    // open, the built-in font otherwise.
    if (!m_messageWindow) {
        m_messageWindow = new MessageWindow({[this] {
                                                 return m_characterTable
                                                            ? m_characterTable->characterFont()
                                                            : Font::builtIn();
                                             },
                                             [this] { return wiringSettings().wiring(); }},
                                            this);
        connect(&wiringSettings(), &WiringSettings::changed, m_messageWindow,
                &MessageWindow::refresh);
        messageFollowsTheTable();
    }
    m_messageWindow->setWindowState(m_messageWindow->windowState() & ~Qt::WindowMinimized);
    m_messageWindow->show();
    m_messageWindow->raise();
    m_messageWindow->activateWindow();
}

void Form1::messageFollowsTheTable()
{
    if (!m_characterTable || !m_messageWindow)
        return;
    connect(m_characterTable, &CharacterTableWindow::characterFontChanged, m_messageWindow,
            &MessageWindow::refresh);
    // Once the table has gone, the message goes back to the built-in font; queued, so that it
    // is asked for its font after it has gone, not while it goes.
    connect(m_characterTable, &QObject::destroyed, m_messageWindow, &MessageWindow::refresh,
            Qt::QueuedConnection);
}

QMenu *Form1::createContextMenu(const QPoint &pos)
{
    QWidget *child = childAt(pos);
    // A bit button, or the bare panel around the buttons.
    auto onButtonOrPanel = [&](const std::array<BitButton *, 8> &buttons, Panel panel) {
        if (!child)
            return toPixels(PanelRects[panel]).contains(pos);
        return std::find(buttons.begin(), buttons.end(), child) != buttons.end();
    };
    if (child == Label1)
        return createBinaryReadoutMenu(LEDBits, this);
    if (child == Label3)
        return createBinaryReadoutMenu(DisplayBits, this);
    if (child == Label2)
        return createHexReadoutMenu(LEDBits, this);
    if (child == Label4)
        return createHexReadoutMenu(DisplayBits, this);
    if (onButtonOrPanel(LED, DigitPanel)) {
        return createDigitMenu(
            LEDBits, wiringSettings().wiring(),
            {[this](const SegmentCharacter &character) { showCharacter(character); },
             [this] { ShowCharacterTable(); }, [this] { ShowMessageWindow(); },
             [this] { EditWiring(); }},
            this);
    }
    if (onButtonOrPanel(Display, DisplayPanel))
        return createDisplayRowMenu(DisplayBits, this);
    return nullptr;
}

bool Form1::popUpContextMenu(const QPoint &pos, bool fromKeyboard)
{
    QMenu *menu = createContextMenu(pos);
    if (!menu)
        return false;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (fromKeyboard)
        startOnFirstEntry(menu);
    menu->popup(mapToGlobal(pos));
    return true;
}

void Form1::contextMenuEvent(QContextMenuEvent *event)
{
    // Events from the readouts and bit buttons arrive here too, as none of them keeps one.
    if (!popUpContextMenu(event->pos(), event->reason() == QContextMenuEvent::Keyboard))
        event->ignore();
}

void Form1::paintEvent(QPaintEvent *event)
{
    // A click repaints only a button and the readouts: leave alone what lies outside.
    QPainter painter(this);
    for (const TwipsRect &panel : PanelRects) {
        const QRect outer = toPixels(panel);
        if (!event->rect().intersects(outer))
            continue;
        painter.fillRect(outer, bgrColour(FrameColour));
        painter.fillRect(outer.adjusted(PanelBorderPixels, PanelBorderPixels, -PanelBorderPixels,
                                        -PanelBorderPixels),
                         Qt::black);
    }
    for (const Rule &rule : Rules)
        painter.fillRect(QRect(0, twipsToPixels(rule.topTwips), width(), RulePixels),
                         bgrColour(rule.colour));
}

void Form1::closeEvent(QCloseEvent *event)
{
    // While the About window is open this window is held: a close request from the
    // window manager is refused, so the About window can never be left on its own.
    if (m_about) {
        event->ignore();
        return;
    }
    // The character table asks about its unsaved changes; Cancel keeps both windows open.
    if (m_characterTable && !m_characterTable->close()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Event filters see events even while the window is disabled (About open): no entry then.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease && Label1->isEnabled()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            Label1->rect().contains(mouse->position().toPoint()))
            EnterBinary();
    }
    return QWidget::eventFilter(watched, event);
}
