// SPDX-License-Identifier: MIT
#include "form2.h"

#include "bgr_colour.h"
#include "twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace
{

// The title and credit lines each show one of two captions; eventFilter switches a label between
// its pair by comparing its current text with the first caption of the pair.
const QString TitleText = QStringLiteral("Q5 LED Lumbix");
const QString VersionText = QStringLiteral("Version 2");
const QString CreditText = QStringLiteral("by ledlumbix@example.org");
const QString CompiledText = QStringLiteral("Compiled 23 October 2001");
const QString HintText = QStringLiteral("To use: Toggle each segment by clicking on it");

constexpr std::uint32_t WindowBackground = 0x0080FF80;
constexpr std::uint32_t LabelBackground = 0x00C0FFC0;

// Only family, style hint, point size, bold and italic are set; every other attribute comes from a
// default QFont. The sans-serif hint lets Qt choose a similar face where Arial is not installed.
QFont arial(qreal points, bool bold, bool italic)
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Any caption other than first becomes first. A label showing first therefore shows second after
// one double-click and first again after the next.
void swapCaption(QLabel *label, const QString &first, const QString &second)
{
    label->setText(label->text() == first ? second : first);
}

} // namespace

Form2::Form2(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // With WA_DeleteOnClose, close() also frees the labels and the button, so a pointer to this
    // window that the opener keeps must not be used once unloaded() has been emitted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Q5 LED Lumbix - About"));
    // No icon of its own, and not the application's either, which it would inherit.
    setWindowIcon(QIcon());
    // The fixed size and every control's geometry go through the same twips conversion, so the
    // layout keeps its proportions.
    setFixedSize(QSize(twipsToPixels(4620), twipsToPixels(1815)));
    // Child widgets inherit this font unless they set their own. The two labels here inherit it;
    // Label3 and the button set their own below.
    setFont(arial(12, true, true));

    // A plain QWidget draws its palette's Window colour only when autoFillBackground is set, so
    // both steps are needed. The same pair appears in makeLabel.
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, bgrColour(WindowBackground));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // Each label gets its own background, top-left text and no focus. Tab and Return therefore
    // stay on the Close button.
    auto makeLabel = [this](const QString &caption, const QRect &geometry) {
        auto *label = new QLabel(caption, this);
        label->setGeometry(geometry);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::Window, bgrColour(LabelBackground));
        label->setPalette(labelPalette);
        label->setAutoFillBackground(true);
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    };
    Label1 = makeLabel(TitleText, twipsRect(120, 120, 4335, 375));
    Label2 = makeLabel(CreditText, twipsRect(120, 600, 4335, 375));
    Label3 = makeLabel(HintText, twipsRect(120, 1080, 4335, 255));
    Label3->setFont(arial(9, false, true));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    // Only the title and credit lines are watched, so the hint line does not react to
    // double-clicks.
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
    // Screen readers read each caption as the label's name; these say what the lines are.
    Label1->setAccessibleDescription(
        QStringLiteral("Title line: double-click switches between name and version"));
    Label2->setAccessibleDescription(
        QStringLiteral("Credit line: double-click switches between author and build date"));
    Label3->setAccessibleDescription(QStringLiteral("Usage hint"));

    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(1200, 1440, 2175, 270));
    Command1->setFont(arial(11.25, true, false));
    Command1->setAccessibleDescription(QStringLiteral("Close the About window"));
    // Focus starts on Close. Return or Enter then clicks it through keyPressEvent, and Space
    // clicks it through the button itself.
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &Form2::CloseAbout);
}

// Goes through close() so that closeEvent runs and emits unloaded(), as it does for the close box.
void Form2::CloseAbout()
{
    close();
}

void Form2::closeEvent(QCloseEvent *event)
{
    // The close box and "Close" both end here; the closing is never refused.
    event->accept();
    emit unloaded();
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press the focused button, as in any dialog. A push button outside a
    // QDialog leaves them to its window; making it a default button instead would change
    // how some styles draw it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // focusWidget() is null, or not a button, when nothing or something else has focus. The
        // key then falls through to QWidget's default handling.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    // A MouseButtonDblClick event is a QMouseEvent, so the static_cast holds. Double-clicks with
    // other buttons change nothing.
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label1)
            swapCaption(Label1, TitleText, VersionText);
        else if (watched == Label2)
            swapCaption(Label2, CreditText, CompiledText);
    }
    // The event is not consumed: the label still receives it after its caption has been swapped.
    return QWidget::eventFilter(watched, event);
}
