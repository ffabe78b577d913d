// SPDX-License-Identifier: MIT
// The Message window driven by real keys: the bytes it shows and copies for a text on a
// module are those the module's documented digit order needs (worked out here by hand) and
// those `ledlumbix --message` writes for the same options; a text that cannot be shown says
// why and changes nothing; scrolling plays its frames; the row of digits reads as its text.
// The window stays within a small screen whatever the text, and keeps its message while it is
// closed.
#include "bit_button.h"
#include "character_table_window.h"
#include "command_line.h"
#include "form1.h"
#include "message_window.h"
#include "named_child.h"
#include "seven_segment_font.h"
#include "top_level_windows.h"
#include "try_verify.h"
#include "window_controls.h"
#include "wiring.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

class tst_MessageWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensFromTheDigitsMenu();
    void followsTheCharacterTable();
    void bytesInTheModulesOrder_data();
    void bytesInTheModulesOrder();
    void badInputChangesNothing_data();
    void badInputChangesNothing();
    void scrollingPlaysTheFrames();
    void escapeClosesAndReturnDoesNot();
    void longTextStaysWithinTheScreen_data();
    void longTextStaysWithinTheScreen();
    void reopenedShowsTheLastMessage_data();
    void reopenedShowsTheLastMessage();
    void rowIsSharpAtTwiceThePixels();
};

namespace
{

// The entries of the module chooser, after "your wiring".
enum Module { OwnWiring, Tm1637Four, Tm1637Six, Ht16k33Four, Max7219Eight };
const char *const ModuleNames[] = {"", "tm1637-4", "tm1637-6", "ht16k33-4", "max7219-8"};

struct Window {
    std::unique_ptr<MessageWindow> window;
    QLineEdit *text = nullptr;
    QComboBox *module = nullptr;
    QComboBox *digits = nullptr;
    QComboBox *alignment = nullptr;
    QComboBox *format = nullptr;
    QCheckBox *scroll = nullptr;
    QPushButton *play = nullptr;
    QPushButton *copy = nullptr;
    QPushButton *exportButton = nullptr;
    QLineEdit *bytes = nullptr;
    QLabel *fault = nullptr;
    QWidget *row = nullptr;

    // A key with Alt, as a mnemonic is pressed.
    void alt(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::AltModifier); }
    QWidget *focused() const { return QApplication::focusWidget(); }
    void choose(Qt::Key mnemonic, int index)
    {
        alt(mnemonic);
        QTest::keyClick(focused(), Qt::Key_Home);
        for (int step = 0; step < index; ++step)
            QTest::keyClick(focused(), Qt::Key_Down);
    }
    void type(const QString &typed)
    {
        alt(Qt::Key_T);
        QTest::keyClicks(focused(), typed);
    }
    void retype(const QString &typed)
    {
        alt(Qt::Key_T);
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused(), Qt::Key_Delete);
        QTest::keyClicks(focused(), typed);
    }
};

// The window with the user's board wired as the window's own digit (common anode, a on bit 0
// to the point on bit 7), the built-in font, shown and active.
Window openWindow()
{
    Window opened;
    opened.window = std::make_unique<MessageWindow>(MessageWindow::Connections{
        [] { return Font::builtIn(); }, [] { return Wiring::window(); }});
    MessageWindow *window = opened.window.get();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {};
    opened.text = window->findChild<QLineEdit *>(QStringLiteral("text"));
    opened.module = window->findChild<QComboBox *>(QStringLiteral("module"));
    opened.digits = window->findChild<QComboBox *>(QStringLiteral("digits"));
    opened.alignment = window->findChild<QComboBox *>(QStringLiteral("alignment"));
    opened.format = window->findChild<QComboBox *>(QStringLiteral("format"));
    opened.scroll = window->findChild<QCheckBox *>(QStringLiteral("scroll"));
    opened.play = window->findChild<QPushButton *>(QStringLiteral("play"));
    opened.copy = window->findChild<QPushButton *>(QStringLiteral("copy"));
    opened.exportButton = window->findChild<QPushButton *>(QStringLiteral("export"));
    opened.bytes = window->findChild<QLineEdit *>(QStringLiteral("bytes"));
    opened.fault = window->findChild<QLabel *>(QStringLiteral("fault"));
    opened.row = window->findChild<QWidget *>(QStringLiteral("row"));
    return opened;
}

bool complete(const Window &window)
{
    return window.window && window.text && window.module && window.digits && window.alignment &&
           window.format && window.scroll && window.play && window.copy && window.exportButton &&
           window.bytes && window.fault && window.row;
}

// What `ledlumbix ARGUMENTS` writes to standard output, or the fault it reports.
QString commandLineOutput(const QStringList &arguments)
{
    std::vector<std::string> texts{"ledlumbix"};
    for (const QString &argument : arguments)
        texts.push_back(argument.toStdString());
    std::vector<const char *> argv;
    for (const std::string &text : texts)
        argv.push_back(text.c_str());
    const CommandLineOutcome outcome = runCommandLine(int(argv.size()), argv.data());
    if (outcome.exitCode != 0)
        return QStringLiteral("exit %1: ").arg(outcome.exitCode) +
               QString::fromStdString(outcome.standardError);
    return QString::fromStdString(outcome.standardOutput);
}

} // namespace

void tst_MessageWindow::initTestCase()
{
    installTopLevelWindowRules(*qApp); // as the program does
}

// "Message..." beside "Character table..." in the digit's menu opens one window, and a second
// choice raises the same.
void tst_MessageWindow::opensFromTheDigitsMenu()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int time = 0; time < 2; ++time) {
        std::unique_ptr<QMenu> menu(
            form.createContextMenu(ledButton(form, 3)->geometry().center()));
        QVERIFY(menu);
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        QCOMPARE(texts.mid(0, 3),
                 QStringList({"Show &character", "Character t&able...", "&Message..."}));
        menu->actions().at(2)->trigger();
        const QList<MessageWindow *> windows = form.findChildren<MessageWindow *>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows.first()->isVisible());
        QVERIFY(windows.first()->isWindow());
    }
}

// While the character table is open the message is made of its characters: an edit stored
// there shows at once, and once the table has gone the built-in characters are back.
void tst_MessageWindow::followsTheCharacterTable()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ShowCharacterTable();
    CharacterTableWindow *table = form.characterTable();
    QVERIFY(table);
    QVERIFY(QTest::qWaitForWindowExposed(table));
    form.ShowMessageWindow();
    auto *message = form.findChild<MessageWindow *>();
    QVERIFY(message);
    // A TM1637 lights segments a to g on bits 0 to 6: "0" (a b c d e f) is 0x3F on it.
    namedChild<QComboBox>(message, "module")->setCurrentIndex(Tm1637Four);
    QTest::keyClicks(namedChild<QLineEdit>(message, "text"), QStringLiteral("0"));
    const QLineEdit *bytes = namedChild<QLineEdit>(message, "bytes");
    QCOMPARE(bytes->text(), QStringLiteral("00 00 00 3F"));

    // "0" shown on the digit from the table's first row, made an "H" there (a and d off, g on),
    // and stored over the "0".
    auto *rows = namedChild<QTableView>(table, "table");
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Up);
    QCOMPARE(table->selectedRow(), 0);
    for (int segment : {0, 3, 6})
        QTest::mouseClick(ledButton(form, segment), Qt::LeftButton);
    table->storeDigit();
    QCOMPARE(bytes->text(), QStringLiteral("00 00 00 76")); // b c e f g

    delete table;
    LUMBIX_TRY_COMPARE(bytes->text(), QStringLiteral("00 00 00 3F"));
}

void tst_MessageWindow::bytesInTheModulesOrder_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("digits"); // for the user's own wiring
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("options"); // the command line's, after --message TEXT

    // Segments a to g and the point: '1' = b c, '2' = a b d e g, '3' = a b c d g,
    // '4' = b c f g. TM1637 and HT16K33 boards light a with bit 0 up to the point with bit 7
    // (common cathode): 1 = 06, 2 = 5B, 2. = DB, 3 = 4F, 4 = 66.
    // HT16K33 backpack: digits at display-RAM words 0, 1, 3, 4; word 2 is the colon's.
    QTest::newRow("ht16k33-4") << int(Ht16k33Four) << 4 << false << "12.34"
                               << "06 DB 00 4F 66"
                               << "12.34" << QStringList{"--digits", "4", "--board", "ht16k33-4"};
    // Six-digit TM1637: the digits from the left sit at grids 2, 1, 0, 5, 4, 3; right-aligned
    // "12.34" is blank, blank, 1, 2., 3, 4: grid 0 = 1, 1 and 2 blank, 3 = 4, 4 = 3, 5 = 2.
    QTest::newRow("tm1637-6") << int(Tm1637Six) << 6 << false << "12.34"
                              << "06 00 00 66 4F DB"
                              << "12.34" << QStringList{"--digits", "6", "--board", "tm1637-6"};
    // Four-digit TM1637 clock: grids 0 to 3 in reading order, the colon on grid 1's bit 7.
    QTest::newRow("tm1637-4 colon")
        << int(Tm1637Four) << 4 << false << "12:34"
        << "06 DB 4F 66"
        << "12:34" << QStringList{"--digits", "4", "--board", "tm1637-4"};
    // MAX7219: digit register 1 is the rightmost digit, so the bytes run right to left. Its
    // board has the point on bit 7, then a to g on bits 6 to 0: 1. = B0, 2 = 6D.
    QTest::newRow("max7219-8 left")
        << int(Max7219Eight) << 8 << true << "1.2"
        << "00 00 00 00 00 00 6D B0"
        << "1.2" << QStringList{"--digits", "8", "--board", "max7219-8", "--align", "left"};
    // The user's own wiring, the window's: common anode, so every byte inverted, in reading
    // order: 1 = F9, 2. = 24, 3 = B0, 4 = 99.
    QTest::newRow("own wiring") << int(OwnWiring) << 4 << false << "12.34"
                                << "F9 24 B0 99"
                                << "12.34"
                                << QStringList{"--digits", "4", "--bits", "dp,g,f,e,d,c,b,a",
                                               "--anode"};
    QTest::newRow("own wiring, 5 digits")
        << int(OwnWiring) << 5 << false << "-1"
        << "FF FF FF BF F9"
        << "-1" << QStringList{"--digits", "5", "--bits", "dp,g,f,e,d,c,b,a", "--anode"};
}

void tst_MessageWindow::bytesInTheModulesOrder()
{
    QFETCH(int, module);
    QFETCH(int, digits);
    QFETCH(bool, left);
    QFETCH(QString, typed);
    QFETCH(QString, bytes);
    QFETCH(QString, shown);
    QFETCH(QStringList, options);

    Window window = openWindow();
    QVERIFY(complete(window));
    window.choose(Qt::Key_M, module);
    QCOMPARE(window.module->currentIndex(), module);
    if (module == OwnWiring)
        window.choose(Qt::Key_D, digits - 1);
    QCOMPARE(window.digits->currentText(), QString::number(digits));
    QCOMPARE(window.digits->isEnabled(), module == OwnWiring);
    if (left)
        window.choose(Qt::Key_L, 1);
    window.type(typed);
    QCOMPARE(window.bytes->text(), bytes);
    QCOMPARE(window.row->accessibleName(), QStringLiteral("Display: ") + shown);
    QVERIFY(window.fault->isHidden());

    // Copied in each format, it is what the command line writes for the same options.
    for (const char *format : {"c", "text", "memh", "svg"}) {
        const int index = window.format->findText(
            QString::fromLatin1(format) == "c"      ? QStringLiteral("C")
            : QString::fromLatin1(format) == "text" ? QStringLiteral("Text")
            : QString::fromLatin1(format) == "memh" ? QStringLiteral("$readmemh")
                                                    : QStringLiteral("SVG picture"));
        QVERIFY(index >= 0);
        window.choose(Qt::Key_F, index);
        QApplication::clipboard()->clear();
        window.alt(Qt::Key_C); // a button's mnemonic clicks it a moment later
        LUMBIX_TRY_VERIFY(!QApplication::clipboard()->text().isEmpty());
        const QString expected = commandLineOutput(QStringList{"--message", typed} + options +
                                                   QStringList{"--format", format});
        QVERIFY2(!expected.startsWith(QStringLiteral("exit")), qPrintable(expected));
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }
}

void tst_MessageWindow::badInputChangesNothing_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("good"); // typed first
    QTest::addColumn<QString>("rest"); // then this, which spoils it
    QTest::addColumn<QString>("fault");

    QTest::newRow("too long") << int(Ht16k33Four) << "1234"
                              << "5"
                              << "'12345' needs 5 digits, the display has 4 (scrolling shows it a "
                                 "part at a time).";
    QTest::newRow("not in the font") << int(Ht16k33Four) << "12"
                                     << "#"
                                     << "The font has no character '#'.";
    QTest::newRow("no colon") << int(Max7219Eight) << "12"
                              << ":34"
                              << "This display has no colon.";
    QTest::newRow("colon out of place") << int(Tm1637Four) << "1:23"
                                        << "4"
                                        << "The colon sits after digit 2, not after digit 1.";
}

void tst_MessageWindow::badInputChangesNothing()
{
    QFETCH(int, module);
    QFETCH(QString, good);
    QFETCH(QString, rest);
    QFETCH(QString, fault);

    Window window = openWindow();
    QVERIFY(complete(window));
    window.choose(Qt::Key_M, module);
    window.type(good);
    QVERIFY(window.fault->isHidden());
    const QString bytes = window.bytes->text();
    const QString shown = window.row->accessibleName();
    QVERIFY(!bytes.isEmpty());
    QVERIFY(window.copy->isEnabled());

    QTest::keyClicks(window.text, rest);
    QVERIFY(window.fault->isVisible());
    QCOMPARE(window.fault->text(), fault);
    // A screen reader hears it as it appears (announced; not heard here, with no screen
    // reader on the offscreen platform) and reads it as the label's name.
    QCOMPARE(window.fault->accessibleName(), fault);
    // The last good row and bytes stay; nothing is copied or exported from them meanwhile.
    QCOMPARE(window.bytes->text(), bytes);
    QCOMPARE(window.row->accessibleName(), shown);
    QCOMPARE(window.text->text(), good + rest);
    QVERIFY(!window.copy->isEnabled());
    QVERIFY(!window.exportButton->isEnabled());
    QVERIFY(!window.window->exportTo(QStringLiteral("/nonexistent/never"), CodeFormat::Text));

    // Taken back, the text is good again.
    for (qsizetype typed = 0; typed < rest.size(); ++typed)
        QTest::keyClick(window.text, Qt::Key_Backspace);
    QVERIFY(window.fault->isHidden());
    QCOMPARE(window.bytes->text(), bytes);
    QVERIFY(window.copy->isEnabled());
}

// "12" scrolling through four digits of the user's wiring: it comes in at the right and leaves
// at the left, one digit a frame: "   1", "  12", " 12 ", "12  ", "2   ".
void tst_MessageWindow::scrollingPlaysTheFrames()
{
    Window window = openWindow();
    QVERIFY(complete(window));
    window.type(QStringLiteral("12"));
    QVERIFY(!window.play->isEnabled()); // one frame: nothing to play
    window.alt(Qt::Key_S);
    LUMBIX_TRY_VERIFY(window.scroll->isChecked());
    QVERIFY(!window.alignment->isEnabled());
    QCOMPARE(window.row->accessibleName(), QStringLiteral("Display: 1"));
    QCOMPARE(window.bytes->text(), QStringLiteral("FF FF FF F9"));
    QVERIFY(window.play->isEnabled());

    window.alt(Qt::Key_P);
    LUMBIX_TRY_COMPARE(window.play->text().remove(u'&'), QStringLiteral("Stop"));
    // Blank is FF on this common-anode wiring, 1 = F9, 2 = A4; then it starts again.
    QStringList bytes{window.bytes->text()};
    QStringList names{window.row->accessibleName()};
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (bytes.last() != window.bytes->text()) {
                bytes << window.bytes->text();
                names << window.row->accessibleName();
            }
            return bytes.size() == 6;
        },
        15000));
    QCOMPARE(bytes, QStringList({"FF FF FF F9", "FF FF F9 A4", "FF F9 A4 FF", "F9 A4 FF FF",
                                 "A4 FF FF FF", "FF FF FF F9"}));
    QCOMPARE(names, QStringList({"Display: 1", "Display: 12", "Display: 12", "Display: 12",
                                 "Display: 2", "Display: 1"}));

    // Stop keeps the frame shown.
    window.alt(Qt::Key_P);
    LUMBIX_TRY_COMPARE(window.play->text().remove(u'&'), QStringLiteral("Play"));
    const QString stopped = window.bytes->text();
    QTest::qWait(1000);
    QCOMPARE(window.bytes->text(), stopped);
}

// Escape closes the window; Return in the text or on a control does not.
void tst_MessageWindow::escapeClosesAndReturnDoesNot()
{
    Window window = openWindow();
    QVERIFY(complete(window));
    QCOMPARE(window.focused(), window.text);
    window.type(QStringLiteral("42"));
    for (QWidget *control :
         {static_cast<QWidget *>(window.text), window.row, static_cast<QWidget *>(window.digits)}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        QVERIFY(window.window->isVisible());
    }
    QCOMPARE(window.text->text(), QStringLiteral("42"));

    // Tab visits the controls in order, the row and its bytes among them ("Play" waits for a
    // scrolling text).
    window.text->setFocus();
    QStringList order;
    for (int step = 0; step < 9; ++step) {
        QTest::keyClick(window.focused(), Qt::Key_Tab);
        order << window.focused()->objectName();
    }
    QCOMPARE(order, QStringList({"module", "digits", "alignment", "scroll", "row", "bytes",
                                 "format", "copy", "export"}));

    // Closed, it is only hidden (see reopenedShowsTheLastMessage).
    QTest::keyClick(window.window.get(), Qt::Key_Escape);
    LUMBIX_TRY_VERIFY(!window.window->isVisible());
}

namespace
{

// Lets the window's layout act on what changed (it resizes the window as a posted event).
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

bool withinScreen(const QWidget *control, const QRect &screen)
{
    return screen.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
}

} // namespace

void tst_MessageWindow::longTextStaysWithinTheScreen_data()
{
    QTest::addColumn<bool>("scrolled");
    // Unscrolled, 256 digits cannot be shown on 4: the fault quotes the text.
    QTest::newRow("fault quoting it") << false;
    QTest::newRow("scrolled") << true;
}

// A 256-character text (the longest the field takes) on a 1024 x 768 screen: the window stays
// within the screen's width with Copy and Export on it, the fault shown in full; with a short
// text again the window is back at its size.
void tst_MessageWindow::longTextStaysWithinTheScreen()
{
    QFETCH(bool, scrolled);
    Window window = openWindow();
    QVERIFY(complete(window));
    const QRect screen = window.window->screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1024, 768));
    window.type(QStringLiteral("12"));
    if (scrolled)
        window.alt(Qt::Key_S);
    LUMBIX_TRY_COMPARE(window.scroll->isChecked(), scrolled);
    settle();
    const QSize before = window.window->size();

    window.text->setText(QString(256, u'8'));
    QCOMPARE(window.text->text().size(), 256);
    settle();
    QCOMPARE(window.fault->isVisible(), !scrolled);
    if (!scrolled) {
        // The quote is cut short, its size said, as every message's.
        QVERIFY2(window.fault->text().contains(QLatin1Char('\'') + QString(64, u'8') +
                                               QStringLiteral("...' (256 bytes)")),
                 qPrintable(window.fault->text()));
        QCOMPARE_GE(window.fault->height(), window.fault->heightForWidth(window.fault->width()));
        QVERIFY(withinScreen(window.fault, screen));
    }
    QCOMPARE_LE(window.window->frameGeometry().width(), screen.width());
    QVERIFY(withinScreen(window.copy, screen));
    QVERIFY(withinScreen(window.exportButton, screen));

    window.retype(QStringLiteral("12"));
    settle();
    QVERIFY(window.fault->isHidden());
    QCOMPARE(window.window->size(), before);
}

void tst_MessageWindow::reopenedShowsTheLastMessage_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("digits"); // for the user's own wiring
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::newRow("own wiring") << int(OwnWiring) << 6 << "Python"
                                << "-12";
    QTest::newRow("module") << int(Tm1637Four) << 4 << "Verilog"
                            << "12:34";
}

// Closed and opened again from the digit's menu, the window has the text, module, digits,
// alignment and format it had, and shows the same bytes.
void tst_MessageWindow::reopenedShowsTheLastMessage()
{
    QFETCH(int, module);
    QFETCH(int, digits);
    QFETCH(QString, format);
    QFETCH(QString, typed);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ShowMessageWindow();
    QPointer<MessageWindow> message = form.findChild<MessageWindow *>();
    QVERIFY(message);
    QVERIFY(QTest::qWaitForWindowActive(message));
    namedChild<QComboBox>(message, "module")->setCurrentIndex(module);
    if (module == OwnWiring)
        namedChild<QComboBox>(message, "digits")->setCurrentIndex(digits - 1);
    namedChild<QComboBox>(message, "alignment")->setCurrentIndex(1); // left
    auto *formats = namedChild<QComboBox>(message, "format");
    formats->setCurrentIndex(formats->findText(format));
    QVERIFY(formats->currentIndex() > 0);
    QTest::keyClicks(namedChild<QLineEdit>(message, "text"), typed);
    const QString bytes = namedChild<QLineEdit>(message, "bytes")->text();
    QVERIFY(!bytes.isEmpty());

    QVERIFY(message->close());
    LUMBIX_TRY_VERIFY(!message || !message->isVisible());
    form.ShowMessageWindow();
    message = form.findChild<MessageWindow *>();
    QVERIFY(message);
    QVERIFY(QTest::qWaitForWindowExposed(message));
    QCOMPARE(namedChild<QLineEdit>(message, "text")->text(), typed);
    QCOMPARE(namedChild<QComboBox>(message, "module")->currentIndex(), module);
    QCOMPARE(namedChild<QComboBox>(message, "digits")->currentText(), QString::number(digits));
    QCOMPARE(namedChild<QComboBox>(message, "alignment")->currentText(), QStringLiteral("Left"));
    QCOMPARE(namedChild<QComboBox>(message, "format")->currentText(), format);
    QCOMPARE(namedChild<QLineEdit>(message, "bytes")->text(), bytes);
}

// The row drawn at device pixel ratio 2 is drawn at that resolution, not enlarged: across a
// bar, one blended device pixel at each edge and the bar's full green between them. The row
// keeps a margin of 6 pixels and 42 a digit, each digit 33 wide (with its point) and 48 high
// in the middle, so 3 pixels to a unit of the glyph's drawing: the top bar of the fourth
// digit runs from 2.1 to 6.9 pixels below the digits' top, through x = 6 + 3 * 42 + 4.5 + 15.
void tst_MessageWindow::rowIsSharpAtTwiceThePixels()
{
    Window window = openWindow();
    QVERIFY(complete(window));
    window.type(QStringLiteral("8"));
    QCOMPARE(window.row->height(), 60);
    QImage image(window.row->size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::magenta);
    window.row->render(&image);
    const int x = 2 * (6 + 3 * 42 + 4 + 15) + 1; // 151.5 logical
    int lit = 0, blended = 0;
    for (int y = 2 * 6; y < 2 * (6 + 10); ++y) {
        const QColor colour = image.pixelColor(x, y);
        if (colour == QColor(0, 255, 0))
            ++lit;
        else if (colour != Qt::black)
            ++blended;
    }
    // 4.8 pixels thick: 9.6 device pixels, from 16.2 to 25.8 below the row's top.
    QCOMPARE(lit, 8);
    QCOMPARE_LE(blended, 2);
}

QTEST_MAIN(tst_MessageWindow)
#include "tst_message_window.moc"
