// SPDX-License-Identifier: MIT
#include "message_window.h"

#include "announce.h"
#include "atomic_file.h"
#include "digit_row.h"
#include "message_code.h"
#include "png_picture.h"
#include "spoken_combo_box.h"
#include "value_field.h"
#include "wrapping_label.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// A frame step of a scrolling text: slow enough to read each position.
constexpr int FrameMilliseconds = 400;

// The model's messages start in lower case, for the command line's "--message: ...".
QString sentence(const std::string &fault)
{
    // Capitalises the first letter and adds a full stop, so "unknown character" becomes "Unknown
    // character."; an empty fault gives ".".
    QString text = QString::fromStdString(fault);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + u'.';
}

QString byteText(const std::vector<std::uint8_t> &bytes)
{
    QStringList texts;
    for (std::uint8_t byte : bytes)
        texts << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return texts.join(u' ');
}

QString fromView(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a NUL.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A name typed without a suffix gets the one its kind of file has.
QString withSuffix(const QString &path, std::string_view suffix)
{
    // A name that already has any suffix is kept as it is, so "msg.txt" stays "msg.txt"; "message"
    // gets a dot and the choice's suffix.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + fromView(suffix);
}

} // namespace

MessageWindow::MessageWindow(Connections connections, QWidget *parent)
    : QWidget(parent, Qt::Window), m_connections(std::move(connections)),
      m_text(new QLineEdit(this)), m_module(new SpokenComboBox(this)),
      m_digits(new SpokenComboBox(this)), m_alignment(new SpokenComboBox(this)),
      m_scroll(new QCheckBox(QStringLiteral("&Scroll"), this)),
      m_play(new QPushButton(QStringLiteral("&Play"), this)), m_row(new DigitRow(this)),
      m_bytes(new QLineEdit(this)), m_faultLabel(new WrappingLabel(this)),
      m_format(new SpokenComboBox(this)), m_copy(new QPushButton(QStringLiteral("&Copy"), this)),
      m_export(new QPushButton(QStringLiteral("E&xport..."), this)), m_timer(new QTimer(this))
{
    // Closing only hides the window: opened again, it shows the message it had.
    setWindowTitle(QStringLiteral("Message"));

    m_text->setObjectName(QStringLiteral("text"));
    m_text->setAccessibleName(QStringLiteral("Text"));
    m_text->setMaxLength(256);
    m_module->setObjectName(QStringLiteral("module"));
    m_module->setAccessibleName(QStringLiteral("Module"));
    // Item 0 is the user's own wiring, so module i sits at combo index i + 1, which chosenModule()
    // undoes.
    m_module->addItem(QStringLiteral("Your wiring, digits in reading order"));
    for (const DisplayModule &module : displayModules())
        m_module->addItem(fromView(module.name) + QStringLiteral(": ") +
                          fromView(module.description));
    m_digits->setObjectName(QStringLiteral("digits"));
    m_digits->setAccessibleName(QStringLiteral("Digits"));
    // The items are "1" up to MaxDigits, so the digit count is always the index plus one.
    for (std::size_t count = 1; count <= DigitLayout::MaxDigits; ++count)
        m_digits->addItem(QString::number(count));
    // Index 3 is four digits; refresh is not connected yet, so this does not rebuild anything.
    m_digits->setCurrentIndex(3);
    m_alignment->setObjectName(QStringLiteral("alignment"));
    m_alignment->setAccessibleName(QStringLiteral("Alignment"));
    m_alignment->addItems({QStringLiteral("Right"), QStringLiteral("Left")});
    m_scroll->setObjectName(QStringLiteral("scroll"));
    m_play->setObjectName(QStringLiteral("play"));
    m_play->setAutoDefault(false);
    m_row->setObjectName(QStringLiteral("row"));
    // A value field first: naming it makes Qt build (and keep) its accessible interface.
    screen_reader::makeValueField(m_bytes);
    m_bytes->setObjectName(QStringLiteral("bytes"));
    m_bytes->setAccessibleName(QStringLiteral("Bytes, in the module's order"));
    m_faultLabel->setObjectName(QStringLiteral("fault"));
    m_faultLabel->hide();
    m_format->setObjectName(QStringLiteral("format"));
    m_format->setAccessibleName(QStringLiteral("Format"));
    // The format items follow messageExportChoices() one to one, so chosenExport() can index it
    // directly.
    for (const ExportChoice &choice : messageExportChoices())
        m_format->addItem(fromView(choice.caption));
    m_copy->setObjectName(QStringLiteral("copy"));
    m_copy->setAutoDefault(false);
    m_export->setObjectName(QStringLiteral("export"));
    m_export->setAutoDefault(false);
    // The tooltip names the Ctrl+E shortcut in the platform's own key text, matching exportAction
    // below.
    m_export->setToolTip(QKeySequence(Qt::CTRL | Qt::Key_E).toString(QKeySequence::NativeText));

    auto *form = new QFormLayout;
    auto addRow = [this, form](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        // The buddy makes each caption's & mnemonic move focus to its field.
        label->setBuddy(field);
        form->addRow(label, field);
    };
    addRow(QStringLiteral("&Text:"), m_text);
    addRow(QStringLiteral("&Module:"), m_module);
    addRow(QStringLiteral("&Digits:"), m_digits);
    addRow(QStringLiteral("A&lign:"), m_alignment);
    auto *scrollRow = new QHBoxLayout;
    scrollRow->addWidget(m_scroll);
    scrollRow->addWidget(m_play);
    scrollRow->addStretch();
    // The empty caption keeps the Scroll and Play row lined up under the fields.
    form->addRow(QString(), scrollRow);
    auto *formatRow = new QHBoxLayout;
    auto *formatLabel = new QLabel(QStringLiteral("&Format:"), this);
    formatLabel->setBuddy(m_format);
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(m_format, 1);
    formatRow->addWidget(m_copy);
    formatRow->addWidget(m_export);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // AlignLeft keeps the row at its hinted width, so the black panel is not stretched across the
    // window.
    layout->addWidget(m_row, 0, Qt::AlignLeft);
    layout->addWidget(m_bytes);
    layout->addWidget(m_faultLabel);
    layout->addStretch();
    layout->addLayout(formatRow);

    // Tab follows the window from the top.
    QWidget *previous = m_text;
    // Chains the widgets pairwise, each one following the previous in Tab order.
    for (QWidget *next :
         std::initializer_list<QWidget *>{m_module, m_digits, m_alignment, m_scroll, m_play, m_row,
                                          m_bytes, m_format, m_copy, m_export}) {
        setTabOrder(previous, next);
        previous = next;
    }

    auto *close = new QAction(this);
    // Escape and the platform's Close keys close the window, which only hides it; the action is
    // added to the window so it works from any child.
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    auto *exportAction = new QAction(this);
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+E clicks the Export button, and a click on a disabled button does nothing, so the
    // shortcut follows the button's state.
    connect(exportAction, &QAction::triggered, m_export, &QPushButton::click);
    addAction(exportAction);

    m_timer->setInterval(FrameMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &MessageWindow::nextFrame);
    // Any change to the text, module, digit count or alignment rebuilds the message.
    connect(m_text, &QLineEdit::textChanged, this, &MessageWindow::refresh);
    connect(m_module, &QComboBox::currentIndexChanged, this, &MessageWindow::refresh);
    connect(m_digits, &QComboBox::currentIndexChanged, this, &MessageWindow::refresh);
    connect(m_alignment, &QComboBox::currentIndexChanged, this, &MessageWindow::refresh);
    connect(m_scroll, &QCheckBox::toggled, this, [this](bool scrolls) {
        // Turning scrolling off stops playback before the message is rebuilt without frames.
        if (!scrolls)
            setPlaying(false);
        refresh();
    });
    connect(m_play, &QPushButton::clicked, this, [this] { setPlaying(!m_timer->isActive()); });
    // A format change only decides which buttons are enabled; the message stays as it is.
    connect(m_format, &QComboBox::currentIndexChanged, this, &MessageWindow::updateState);
    connect(m_copy, &QPushButton::clicked, this, &MessageWindow::copy);
    connect(m_export, &QPushButton::clicked, this, &MessageWindow::exportMessage);

    // Runs once now that everything is connected; the empty text shows a blank row.
    refresh();
    m_text->setFocus();
}

MessageWindow::~MessageWindow() = default;

const DisplayModule *MessageWindow::chosenModule() const
{
    // Item 0 gives -1, so it maps to null, as does any index past the module list.
    const int index = m_module->currentIndex() - 1;
    return index >= 0 && index < int(displayModules().size())
               ? &displayModules()[std::size_t(index)]
               : nullptr;
}

std::size_t MessageWindow::digitCount() const
{
    return std::size_t(m_digits->currentIndex() + 1);
}

const ExportChoice &MessageWindow::chosenExport() const
{
    // The index is clamped, so -1 (no current item) reads the first choice.
    return messageExportChoices()[std::size_t(
        std::clamp<int>(m_format->currentIndex(), 0, int(messageExportChoices().size()) - 1))];
}

std::optional<CodeFormat> MessageWindow::chosenFormat() const
{
    return chosenExport().format;
}

void MessageWindow::refresh()
{
    const DisplayModule *module = chosenModule();
    if (module) {
        // A module has its own number of digits.
        const QSignalBlocker quiet(m_digits);
        m_digits->setCurrentIndex(int(module->layout.digitCount()) - 1);
    }
    m_digits->setEnabled(!module);
    // Alignment is greyed out while scrolling, but its value is still passed to Message::make.
    m_alignment->setEnabled(!m_scroll->isChecked());

    const QString text = m_text->text();
    // An empty text clears the message and the fault, so Copy and Export are disabled and a blank
    // row of the chosen width is shown.
    if (text.isEmpty()) {
        m_message.reset();
        m_row->showBlank(digitCount());
        m_bytes->clear();
        showFault({});
        updateState();
        return;
    }
    // Upright digits, as the command line draws messages: a module is wired as its board; the
    // user's own wiring keeps its bit order and polarity.
    const Wiring wiring = module ? module->board().wiring()
                                 : m_connections.boardWiring().oriented(Orientation::Upright);
    const DigitLayout layout = module ? module->layout : DigitLayout::inReadingOrder(digitCount());
    const Alignment alignment =
        m_alignment->currentIndex() == 1 ? Alignment::Left : Alignment::Right;
    Result<Message> made = Message::make(m_connections.font(), text.toStdString(), wiring, layout,
                                         alignment, m_scroll->isChecked());
    // On failure m_message keeps the last good message and the row and bytes are untouched; only
    // the fault changes, and updateState disables Copy and Export.
    if (!made) {
        showFault(sentence(made.error()));
        updateState();
        return;
    }
    m_message = std::move(*made);
    showFault({});
    // Every rebuild starts again at frame 0; if the timer is running, play continues from there.
    showFrame(0);
    updateState();
}

void MessageWindow::showFrame(std::size_t frame)
{
    m_frame = frame;
    m_row->showFrame(*m_message, frame);
    // Moving the cursor to 0 keeps the start of a long byte line in view.
    m_bytes->setText(byteText(m_message->frames()[frame].bytes));
    m_bytes->setCursorPosition(0);
}

void MessageWindow::showFault(const QString &fault)
{
    // An unchanged fault is neither set nor spoken again, so each keystroke that keeps the same
    // fault stays quiet.
    if (fault == m_fault)
        return;
    m_fault = fault;
    m_faultLabel->setText(fault);
    m_faultLabel->setVisible(!fault.isEmpty());
    m_faultLabel->setAccessibleName(fault);
    if (!fault.isEmpty())
        screen_reader::announce(m_faultLabel, fault);
}

void MessageWindow::updateState()
{
    const bool good = m_message && m_fault.isEmpty();
    const std::optional<CodeFormat> format = chosenFormat();
    // Copy handles text formats and the picture; binary formats can only be exported.
    m_copy->setEnabled(good && !(format && isBinaryFormat(*format)));
    m_export->setEnabled(good);
    const bool frames = good && m_message->frames().size() > 1;
    m_play->setEnabled(frames);
    // With fewer than two frames there is nothing to play, so a running timer stops.
    if (!frames)
        setPlaying(false);
}

void MessageWindow::setPlaying(bool playing)
{
    // Does nothing when already in the requested state, so the button text is not rewritten.
    if (playing == m_timer->isActive())
        return;
    if (playing)
        m_timer->start();
    else
        m_timer->stop();
    // "Sto&p" keeps Alt+P on the same button.
    m_play->setText(playing ? QStringLiteral("Sto&p") : QStringLiteral("&Play"));
}

void MessageWindow::nextFrame()
{
    if (!m_message || m_message->frames().empty())
        return;
    // Wraps around: with five frames, frame 4 is followed by frame 0.
    showFrame((m_frame + 1) % m_message->frames().size());
}

void MessageWindow::copy()
{
    const std::optional<CodeFormat> format = chosenFormat();
    // Repeats the checks behind the buttons' state, since copy is a public slot that can be called
    // directly.
    if (!m_message || !m_fault.isEmpty() || (format && isBinaryFormat(*format)))
        return;
    if (!format) {
        // With no code format, the picture of the message goes to the clipboard as an image.
        QGuiApplication::clipboard()->setImage(pictureOfMessage(*m_message));
        return;
    }
    const DisplayModule *module = chosenModule();
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        generateMessageCode(*m_message, *format, DefaultTableName,
                            module ? module->name : std::string_view("digits in reading order"))));
}

void MessageWindow::exportMessage()
{
    if (!m_message || !m_fault.isEmpty())
        return;
    const ExportChoice &chosen = chosenExport();
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export Message"),
                                                      QStringLiteral("message"),
                                                      QString::fromStdString(chosen.filter));
    if (!path.isEmpty())
        exportTo(withSuffix(path, chosen.suffix), chosen.format);
}

bool MessageWindow::exportTo(const QString &path, std::optional<CodeFormat> format)
{
    if (!m_message || !m_fault.isEmpty())
        return false;
    QString fault;
    if (format) {
        const DisplayModule *module = chosenModule();
        // The file is written atomically; an empty fault means it succeeded.
        fault = writeFileAtomically(
            path, QByteArray::fromStdString(generateMessageCode(
                      *m_message, *format, DefaultTableName,
                      module ? module->name : std::string_view("digits in reading order"))));
    } else {
        fault = savePngAtomically(path, pictureOfMessage(*m_message));
    }
    if (!fault.isEmpty()) {
        // The warning names the failure, and false tells the caller that nothing was written.
        QMessageBox::warning(this, QStringLiteral("Export Message"), fault);
        return false;
    }
    return true;
}

void MessageWindow::changeEvent(QEvent *event)
{
    // The character table may have changed the font while another window was active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refresh();
    QWidget::changeEvent(event);
}

void MessageWindow::hideEvent(QHideEvent *event)
{
    // Nothing plays unseen; Play starts it again.
    if (!event->spontaneous())
        setPlaying(false);
    QWidget::hideEvent(event);
}
