// SPDX-License-Identifier: MIT
#include "form1.h"

#include "app_icon.h"
#include "bgr_colour.h"
#include "binary_entry.h"
#include "bit_button.h"
#include "form2.h"
#include "twips.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <limits>

namespace {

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

// Bit i of the display row; bit 7 is leftmost. The left edge is worked out in
// twips before conversion so that rounding does not add up along the row.
constexpr TwipsRect displayRect(int index)
{
    return {1800 - 230 * index, 2880, 135, 315};
}

// The black panels behind the digit and the display row, with a 3-pixel frame.
constexpr std::array<TwipsRect, 2> PanelRects{{
    {240, 240, 1695, 1575},  // Shape1
    {120, 2760, 1935, 495},  // Shape2
}};
constexpr int PanelBorderPixels = 3;

// The double rule between the two halves: dark above light, each 2 pixels, full width.
struct Rule {
    int topTwips;
    std::uint32_t colour;
};
constexpr std::array<Rule, 2> Rules{{{2660, FrameColour}, {2680, LightRuleColour}}};
constexpr int RulePixels = 2;

constexpr int ClientWidthTwips = 2160;
constexpr int ClientHeightTwips = 4125;

QRect toPixels(const TwipsRect &r)
{
    return twipsRect(r.left, r.top, r.width, r.height);
}

void setFace(BitButton *button, std::uint32_t colour)
{
    button->setFace(bgrColour(colour));
}

QFont readoutFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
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

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("LED Lumbix"));
    setWindowIcon(applicationIcon());
    setFixedSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, bgrColour(WindowBackground));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // Controls are made in keyboard focus order: LED 0-7, "?", Display 0-7.
    auto *segmentGroup = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        LED[i] = new BitButton(this);
        LED[i]->setGeometry(toPixels(SegmentRects[i]));
        setFace(LED[i], LitColour); // reset register: every segment lit
        segmentGroup->addButton(LED[i], i);
    }
    connect(segmentGroup, &QButtonGroup::idClicked, this, &Form1::ToggleSegment);

    Command1 = new QPushButton(QStringLiteral("?"), this);
    // 1910 + 255 twips reaches past the 2160-twip client width; the window clips the button.
    Command1->setGeometry(twipsRect(1910, 3840, 255, 265));
    connect(Command1, &QPushButton::clicked, this, &Form1::ShowAbout);

    auto *displayGroup = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        Display[i] = new BitButton(this);
        Display[i]->setGeometry(toPixels(displayRect(i)));
        setFace(Display[i], UnlitColour);
        displayGroup->addButton(Display[i], i);
    }
    connect(displayGroup, &QButtonGroup::idClicked, this, &Form1::ToggleDisplayBit);

    Label1 = makeReadout(this, QStringLiteral("00000000"), twipsRect(480, 1920, 1215, 315));
    Label2 = makeReadout(this, QStringLiteral("00"), twipsRect(480, 2280, 1215, 315));
    Label3 = makeReadout(this, QStringLiteral("00000000"), twipsRect(480, 3360, 1215, 315));
    Label4 = makeReadout(this, QStringLiteral("00"), twipsRect(480, 3720, 1215, 315));
    Label1->installEventFilter(this);

    QWidget *previous = LED[0];
    for (QWidget *next : {static_cast<QWidget *>(LED[1]), static_cast<QWidget *>(LED[2]),
                          static_cast<QWidget *>(LED[3]), static_cast<QWidget *>(LED[4]),
                          static_cast<QWidget *>(LED[5]), static_cast<QWidget *>(LED[6]),
                          static_cast<QWidget *>(LED[7]), static_cast<QWidget *>(Command1)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (BitButton *next : Display) {
        setTabOrder(previous, next);
        previous = next;
    }

    // The load step. The faces and captions above already show two reset registers.
    LEDBits.Reset();
    DisplayBits.Reset();
}

Form1::~Form1() = default;

void Form1::setTextPrompt(TextPrompt prompt)
{
    m_prompt = std::move(prompt);
}

Form2 *Form1::aboutWindow() const
{
    return m_about;
}

void Form1::ToggleSegment(int index)
{
    const std::string digit = LEDBits.Toggle(index);
    // A segment is lit by a 0 bit.
    setFace(LED[index], digit == "1" ? UnlitColour : LitColour);
    UpdateDisplays();
}

void Form1::ToggleDisplayBit(int index)
{
    const std::string digit = DisplayBits.Toggle(index);
    // A display bit is lit by a 1 bit, the opposite of the segments.
    setFace(Display[index], digit == "1" ? LitColour : UnlitColour);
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
    // Store the complement, then toggle every segment back: each cell ends as typed,
    // and faces and readouts follow the same road as a click.
    for (int position = 1; position <= 8; ++position)
        LEDBits.SetCell(8 - position, entry->at(position - 1) == u'1' ? "0" : "1");
    for (int i = 0; i < 8; ++i)
        ToggleSegment(i);
}

QString Form1::askForBinary()
{
    if (m_prompt)
        return m_prompt();
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStringLiteral("Enter a Binary Number"));
    dialog.setLabelText(QStringLiteral("Enter a Binary Number:"));
    dialog.setTextValue(QString());
    // The line edit would otherwise cut a long entry to its default limit; the
    // whole text must reach the check so that an overlong one is rejected.
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

void Form1::ShowAbout()
{
    auto *about = new Form2(this);
    connect(about, &Form2::unloaded, this, [this] {
        m_about = nullptr;
        setEnabled(true);
    });
    m_about = about;
    setEnabled(false);
    // The About window is a child window of this one and would be disabled with it.
    about->setEnabled(true);
    about->show();
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const TwipsRect &panel : PanelRects) {
        const QRect outer = toPixels(panel);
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
    event->accept();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && Label1->rect().contains(mouse->position().toPoint()))
            EnterBinary();
    }
    return QWidget::eventFilter(watched, event);
}
