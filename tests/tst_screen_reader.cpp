// SPDX-License-Identifier: MIT
// What a screen reader gets from every window the program can open, read over the AT-SPI bus
// as Orca reads it, and what each window has it say as things change. Runs only on an
// accessibility bus of its own (see CMakeLists.txt). Also, on the same walk of every window,
// that Escape on an open drop-down, menu or completion list closes only that.
#include "add_character_dialog.h"
#include "atspi_reader.h"
#include "bit_button.h"
#include "character_table_window.h"
#include "every_window.h"
#include "form1.h"
#include "form2.h"
#include "message_window.h"
#include "modal_answer.h"
#include "named_child.h"
#include "top_level_windows.h"
#include "try_verify.h"
#include "window_controls.h"
#include "wiring_dialog.h"
#include "wiring_settings.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace
{

// What reached the screen reader's side of Qt: focus moves (with the child that took the
// focus) and spoken messages. A message is an announcement event from Qt 6.8, and before it
// a notification object that appears.
struct Heard {
    QPointer<QObject> object;
    QAccessible::Event type;
    QString focusedChild; // its name as it was then
    QString text;
};
QList<Heard> heard;

void record(QAccessibleEvent *event)
{
    QString text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        text = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    if (event->type() == QAccessible::ObjectShow)
        if (QAccessibleInterface *iface = event->accessibleInterface();
            iface && iface->role() == QAccessible::Notification)
            text = iface->text(QAccessible::Name);
    QString focusedChild;
    if (event->type() == QAccessible::Focus && event->child() >= 0)
        if (QAccessibleInterface *child = event->accessibleInterface())
            focusedChild = child->text(QAccessible::Name);
    heard.append({event->object(), event->type(), focusedChild, text});
}

QStringList announcements()
{
    QStringList texts;
    for (const Heard &event : std::as_const(heard))
        if (!event.text.isEmpty())
            texts << event.text;
    return texts;
}

// The names of the cells (or entries) that took the focus inside object, in order.
QStringList focusedChildren(QObject *object)
{
    QStringList names;
    for (const Heard &event : std::as_const(heard))
        if (event.object == object && event.type == QAccessible::Focus &&
            !event.focusedChild.isEmpty())
            names << event.focusedChild;
    return names;
}

// Keyboard stops: shown controls that Tab can reach.
QList<QWidget *> focusableControls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->window() == window)
            controls << widget;
    return controls;
}

// The value a control shows, where it holds one.
std::optional<QString> shownValue(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    if (auto *field = qobject_cast<QLineEdit *>(control))
        return field->text();
    return std::nullopt;
}

QString describe(QWidget *control)
{
    return QString::fromLatin1(control->metaObject()->className()) + u' ' + control->objectName() +
           u' ' + control->accessibleName();
}

// Each focusable control of window over AT-SPI: focusable, a name, and its value as shown.
bool everyControlSaysWhatItIs(const QDBusConnection &bus, QWidget *window)
{
    const std::optional<atspi::Object> application = atspi::thisApplication(bus);
    if (!QTest::qVerify(application.has_value(), "application", "not on the registry", __FILE__,
                        __LINE__))
        return false;
    const QList<QWidget *> controls = focusableControls(window);
    if (!QTest::qVerify(!controls.isEmpty(), "controls", "none", __FILE__, __LINE__))
        return false;
    for (QWidget *control : controls) {
        const atspi::Object object =
            atspi::objectFor(*application, QAccessible::queryAccessibleInterface(control));
        const QByteArray what = describe(control).toUtf8();
        const QString name = atspi::property(bus, object, QStringLiteral("Name")).toString();
        if (!QTest::qVerify(!name.trimmed().isEmpty(), what.constData(), "has no name", __FILE__,
                            __LINE__))
            return false;
        if (!QTest::qVerify(atspi::states(bus, object).contains(atspi::StateFocusable),
                            what.constData(), "is not focusable over AT-SPI", __FILE__, __LINE__))
            return false;
        if (const std::optional<QString> value = shownValue(control)) {
            const std::optional<QString> read = atspi::text(bus, object);
            if (!QTest::qCompare(read.value_or(QStringLiteral("(no text)")), *value,
                                 what.constData(), "shown value", __FILE__, __LINE__))
                return false;
        }
    }
    return true;
}

// A window of the program, opened as the program opens it; check runs while it is open.
using Check = std::function<void(QWidget *)>;
using Opener = std::function<void(const Check &)>;

bool showAndActivate(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A modal window that trigger opens and waits in: checked, then closed with Escape.
void openModal(const std::function<void()> &trigger, const Check &check)
{
    const auto answer = answerNextModal<QDialog>([check](QDialog *dialog) {
        if (QTest::qWaitForWindowActive(dialog))
            check(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        if (dialog->isVisible())
            dialog->reject();
    });
    trigger();
    QVERIFY2(*answer, "the window did not open");
}

CharacterTableWindow::Connections tableConnections()
{
    return {[](const SegmentCharacter &) {}, [] { return SegmentSet(); },
            [] { return Wiring::window(); }};
}

std::unique_ptr<WiringSettings> settingsIn(const QTemporaryDir &dir, const QString &bitOrder,
                                           Polarity polarity)
{
    auto settings = std::make_unique<WiringSettings>(dir.filePath(QStringLiteral("wiring.conf")));
    const QString fault = settings->save(*Wiring::parse(bitOrder.toStdString(), polarity));
    return fault.isEmpty() ? std::move(settings) : nullptr;
}

QComboBox *chooser(WiringDialog &dialog, int bit)
{
    return namedChild<QComboBox>(dialog, "segmentOnBit" + QString::number(bit));
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class tst_ScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void everyWindowSaysWhatEachControlIs_data();
    void everyWindowSaysWhatEachControlIs();
    void escapeClosesOnlyTheOpenPopup_data();
    void escapeClosesOnlyTheOpenPopup();
    void bitChoosersSayTheirSegment();
    void doubledSegmentIsSaidAndReturnSaysWhy();
    void unreadableSettingsAreSaidAsTheDialogOpens();
    void polarityFocusIsOnTheCheckedButton_data();
    void polarityFocusIsOnTheCheckedButton();
    void previewIsReachableAndSaid();
    void addDialogSaysWhyNot();
    void tableOpensOnARowAndSaysIt();
    void deleteSaysWhatWasRemoved();
    void digitMenuSaysItOpened();

private:
    // The rows of the walks of every window the program can open.
    static void addEveryWindow();

    std::optional<QDBusConnection> m_bus;
};

void tst_ScreenReader::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("LUMBIX_ACCESSIBILITY_BUS"),
             "run on an accessibility bus: run_on_accessibility_bus.sh");
    LUMBIX_TRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    m_bus = atspi::connect();
    QVERIFY2(m_bus, "the AT-SPI bus cannot be reached (at-spi2-core)");
    QAccessible::installUpdateHandler(record);
    // As the program does.
    screen_reader::installScreenReaderRules(*qApp);
    installTopLevelWindowRules(*qApp);
}

void tst_ScreenReader::init()
{
    heard.clear();
}

// One row per window the program can open; a window added later is one more row.
void tst_ScreenReader::everyWindowSaysWhatEachControlIs_data()
{
    addEveryWindow();
}

void tst_ScreenReader::addEveryWindow()
{
    QTest::addColumn<Opener>("open");

    QTest::newRow("main window") << Opener([](const Check &check) {
        Form1 form;
        QVERIFY(showAndActivate(form));
        check(&form);
    });
    QTest::newRow("About") << Opener([](const Check &check) {
        Form1 form;
        QVERIFY(showAndActivate(form));
        QTest::keyClick(command1Button(form), Qt::Key_Space);
        QVERIFY(form.aboutWindow());
        QVERIFY(QTest::qWaitForWindowActive(form.aboutWindow()));
        check(form.aboutWindow());
        form.aboutWindow()->close();
    });
    QTest::newRow("binary prompt") << Opener([](const Check &check) {
        Form1 form;
        QVERIFY(showAndActivate(form));
        openModal([&form] { form.EnterBinary(); }, check);
    });
    for (bool doubled : {false, true}) {
        QTest::addRow("Wiring%s", doubled ? ", a segment on two bits" : "")
            << Opener([doubled](const Check &check) {
                   QTemporaryDir dir;
                   auto settings =
                       settingsIn(dir, QStringLiteral("a,b,c,d,e,f,g,dp"), Polarity::CommonCathode);
                   QVERIFY(settings);
                   WiringDialog dialog(*settings, SegmentSet::fromLetters("a"));
                   QVERIFY(showAndActivate(dialog));
                   if (doubled)
                       chooser(dialog, 0)->setCurrentIndex(0); // a on bits 7 and 0
                   check(&dialog);
               });
    }
    QTest::newRow("Message") << Opener([](const Check &check) {
        MessageWindow window({[] { return Font::builtIn(); }, [] { return Wiring::window(); }});
        QVERIFY(showAndActivate(window));
        QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("text")),
                         QStringLiteral("12.34"));
        check(&window);
    });
    QTest::newRow("character table") << Opener([](const Check &check) {
        CharacterTableWindow table(tableConnections());
        QVERIFY(showAndActivate(table));
        check(&table);
    });
    for (const char *typed : {"", "H", "#"}) {
        QTest::addRow("Add dialog, \"%s\" typed", typed) << Opener([typed](const Check &check) {
            const Font font = Font::builtIn();
            AddCharacterDialog dialog(font);
            QVERIFY(showAndActivate(dialog));
            QTest::keyClicks(namedChild<QLineEdit>(dialog, "entry"), QString::fromLatin1(typed));
            check(&dialog);
        });
    }
    QTest::newRow("Reset question") << Opener([](const Check &check) {
        CharacterTableWindow table(tableConnections());
        QVERIFY(showAndActivate(table));
        openModal([&table] { table.resetToBuiltIn(); }, check);
    });
    QTest::newRow("unsaved-changes question") << Opener([](const Check &check) {
        CharacterTableWindow table(tableConnections());
        QVERIFY(showAndActivate(table));
        table.removeCharacter();
        QVERIFY(table.hasUnsavedChanges());
        openModal([&table] { table.close(); }, check);
    });
    // Qt's own file dialogs, as the table opens them.
    const std::pair<const char *, std::function<void(CharacterTableWindow &)>> fileDialogs[] = {
        {"Open file dialog", [](CharacterTableWindow &table) { table.open(); }},
        {"Save As file dialog", [](CharacterTableWindow &table) { table.saveAs(); }},
        {"Export file dialog", [](CharacterTableWindow &table) { table.exportTable(); }},
    };
    for (const auto &[name, trigger] : fileDialogs) {
        QTest::newRow(name) << Opener([trigger](const Check &check) {
            CharacterTableWindow table(tableConnections());
            QVERIFY(showAndActivate(table));
            openModal([&] { trigger(table); }, check);
        });
    }
    QTest::newRow("error box") << Opener([](const Check &check) {
        QTemporaryDir dir;
        CharacterTableWindow table(tableConnections());
        QVERIFY(showAndActivate(table));
        openModal([&] { table.openFile(dir.filePath(QStringLiteral("missing.json"))); }, check);
    });
}

void tst_ScreenReader::everyWindowSaysWhatEachControlIs()
{
    QFETCH(Opener, open);
    bool checked = false;
    open([this, &checked](QWidget *window) {
        checked = true;
        QVERIFY(everyControlSaysWhatItIs(*m_bus, window));
    });
    QVERIFY(checked);
}

namespace
{

// What Escape on a popup must leave as it was: the window's fields and choices.
QStringList fieldsOf(QWidget *window)
{
    QStringList fields;
    for (const QLineEdit *field : window->findChildren<QLineEdit *>())
        if (field->window() == window)
            fields << field->objectName() + u'=' + field->text();
    for (const QComboBox *choice : window->findChildren<QComboBox *>())
        if (choice->window() == window)
            fields << choice->objectName() + u'=' + choice->currentText();
    return fields;
}

// Opens a popup with open (which may wait in the popup's own event loop, as QMenu::exec does)
// and presses Escape as the keyboard delivers it on X11: to the window that has the keyboard,
// under the popup, through Qt's handling of a key from the window system (shortcuts first). The
// popup must close, and the window stay open as it was. Returns whether a popup opened (not every
// control has a menu).
bool escapeClosesOnlyThePopup(QWidget *window, const QString &what,
                              const std::function<void()> &open, bool surely)
{
    const QByteArray where = what.toUtf8();
    QStringList fields;
    QPointer<QWidget> popup;
    bool pressed = false;
    QTimer press;
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, &press, [&] {
        // Once it is on the screen: a drop-down list may still be sliding open before.
        QWidget *shown = QApplication::activePopupWidget();
        if (!shown || !shown->isVisible() || !shown->windowHandle() ||
            !shown->windowHandle()->isExposed())
            return;
        press.stop();
        pressed = true;
        popup = shown;
        fields = fieldsOf(window);
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    });
    press.start();
    open();
    // A menu is shown at once (or has been answered in its own loop), or there is none.
    if (!pressed && !surely && !QApplication::activePopupWidget())
        return false;
    if (!QTest::qVerify(pressed || QTest::qWaitFor([&] { return pressed; }, 10000),
                        where.constData(), "did not open", __FILE__, __LINE__))
        return false;
    if (!QTest::qVerify(QTest::qWaitFor([&] { return !popup || !popup->isVisible(); }, 5000),
                        where.constData(), "Escape did not close the popup", __FILE__, __LINE__))
        return true;
    QCoreApplication::processEvents();
    if (QTest::qVerify(window->isVisible(), where.constData(), "Escape closed the window too",
                       __FILE__, __LINE__))
        QTest::qCompare(fieldsOf(window), fields, where.constData(), "fields", __FILE__, __LINE__);
    return true;
}

} // namespace

void tst_ScreenReader::escapeClosesOnlyTheOpenPopup_data()
{
    addEveryWindow();
}

// Every drop-down, every context menu and every completion list of each window: Escape on it
// closes it, and leaves the window open with its fields as they were.
void tst_ScreenReader::escapeClosesOnlyTheOpenPopup()
{
    QFETCH(Opener, open);
    // Two folders for the file dialogs' completion lists (which show folders whatever file type
    // is chosen).
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char *name : {"a1", "a2"})
        QVERIFY(QDir(folder.path()).mkdir(QString::fromLatin1(name)));
    bool checked = false;
    open([&checked, &folder](QWidget *window) {
        checked = true;
        for (QComboBox *choice : window->findChildren<QComboBox *>()) {
            if (choice->window() != window || !choice->isVisible() || !choice->isEnabled())
                continue;
            escapeClosesOnlyThePopup(
                window, QStringLiteral("drop-down ") + describe(choice),
                [choice] { choice->showPopup(); }, true);
            if (QTest::currentTestFailed())
                return;
        }
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (control->window() != window || !control->isVisible())
                continue;
            escapeClosesOnlyThePopup(
                window, QStringLiteral("menu of ") + describe(control),
                [control] {
                    const QPoint at = control->rect().center();
                    QContextMenuEvent event(QContextMenuEvent::Keyboard, at,
                                            control->mapToGlobal(at));
                    QApplication::sendEvent(control, &event);
                },
                false);
            if (QTest::currentTestFailed())
                return;
        }
        // A file dialog's completion list comes only from a folder it has read.
        if (auto *dialog = qobject_cast<QFileDialog *>(window)) {
            dialog->setDirectory(folder.path());
            auto *files = window->findChild<QFileSystemModel *>();
            QVERIFY(files);
            const QModelIndex here = files->index(folder.path());
            QVERIFY2(QTest::qWaitFor([&] { return files->rowCount(here) >= 2; }, 10000),
                     "the file dialog did not read its folder");
        }
        for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
            if (field->window() != window || !field->isVisible() || !field->completer())
                continue;
            field->setFocus();
            field->clear();
            escapeClosesOnlyThePopup(
                window, QStringLiteral("completion list of ") + describe(field),
                [field] { QTest::keyClick(field, Qt::Key_A); }, true);
            if (QTest::currentTestFailed())
                return;
        }
    });
    QVERIFY(checked);
}

// A chooser is named by its bit and holds its segment as its value; a change by the keys is
// said with both.
void tst_ScreenReader::bitChoosersSayTheirSegment()
{
    QTemporaryDir dir;
    auto settings = settingsIn(dir, QStringLiteral("dp,g,f,e,d,c,b,a"), Polarity::CommonAnode);
    QVERIFY(settings);
    WiringDialog dialog(*settings, SegmentSet());
    QVERIFY(showAndActivate(dialog));
    const std::optional<atspi::Object> application = atspi::thisApplication(*m_bus);
    QVERIFY(application);

    // Bit 7 holds the point, bit 1 segment b.
    for (auto [bit, segment] : {std::pair{7, "point"}, std::pair{1, "b"}}) {
        const atspi::Object object = atspi::objectFor(
            *application, QAccessible::queryAccessibleInterface(chooser(dialog, bit)));
        QCOMPARE(atspi::property(*m_bus, object, QStringLiteral("Name")).toString(),
                 QStringLiteral("Bit %1").arg(bit));
        QCOMPARE(atspi::roleName(*m_bus, object), QStringLiteral("combo box"));
        QCOMPARE(atspi::text(*m_bus, object), QString::fromLatin1(segment));
    }

    QTest::keyClick(&dialog, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), chooser(dialog, 1));
    QTest::keyClick(chooser(dialog, 1), Qt::Key_Down); // b -> c
    const atspi::Object bit1 =
        atspi::objectFor(*application, QAccessible::queryAccessibleInterface(chooser(dialog, 1)));
    QCOMPARE(atspi::text(*m_bus, bit1), QStringLiteral("c"));
    QCOMPARE(atspi::property(*m_bus, bit1, QStringLiteral("Name")).toString(),
             QStringLiteral("Bit 1"));
    QVERIFY2(announcements().contains(QStringLiteral("Bit 1: c")),
             qPrintable(announcements().join(" | ")));
}

// The message appears with its words said; Return with OK disabled says them again.
void tst_ScreenReader::doubledSegmentIsSaidAndReturnSaysWhy()
{
    QTemporaryDir dir;
    auto settings = settingsIn(dir, QStringLiteral("dp,g,f,e,d,c,b,a"), Polarity::CommonAnode);
    QVERIFY(settings);
    WiringDialog dialog(*settings, SegmentSet());
    QVERIFY(showAndActivate(dialog));

    QTest::keyClick(&dialog, Qt::Key_7, Qt::AltModifier);
    QTest::keyClick(chooser(dialog, 7), Qt::Key_Home); // point -> a, which bit 0 holds
    const QString expected =
        QStringLiteral("Segment a is on bits 7 and 0. Give each segment a bit of its own.");
    QCOMPARE(namedChild<QLabel>(dialog, "message")->text(), expected);
    QCOMPARE(announcements().count(expected), 1);

    QTest::keyClick(chooser(dialog, 7), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(announcements().count(expected), 2);
    // The message says it over AT-SPI too, as its name.
    const std::optional<atspi::Object> application = atspi::thisApplication(*m_bus);
    QVERIFY(application);
    const atspi::Object message = atspi::objectFor(
        *application, QAccessible::queryAccessibleInterface(namedChild<QLabel>(dialog, "message")));
    QCOMPARE(atspi::property(*m_bus, message, QStringLiteral("Name")).toString(), expected);
}

// A saved wiring that could not be read is said as the dialog opens, before OK replaces the
// file: once, and as the message's name over AT-SPI.
void tst_ScreenReader::unreadableSettingsAreSaidAsTheDialogOpens()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wiring.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("\x89PNG\r\n\x1a\n[[[ not = a settings file\x01\xff") > 0);
    file.close();
    WiringSettings settings(path);
    WiringDialog dialog(settings, SegmentSet());
    QVERIFY(showAndActivate(dialog));

    const QString expected = namedChild<QLabel>(dialog, "message")->text();
    QVERIFY2(expected.startsWith(QStringLiteral("The saved wiring in ") + path +
                                 QStringLiteral(" could not be read")),
             qPrintable(expected));
    QCOMPARE(announcements().count(expected), 1);
    const std::optional<atspi::Object> application = atspi::thisApplication(*m_bus);
    QVERIFY(application);
    const atspi::Object message = atspi::objectFor(
        *application, QAccessible::queryAccessibleInterface(namedChild<QLabel>(dialog, "message")));
    QCOMPARE(atspi::property(*m_bus, message, QStringLiteral("Name")).toString(), expected);
}

void tst_ScreenReader::polarityFocusIsOnTheCheckedButton_data()
{
    QTest::addColumn<bool>("cathodeSaved");
    QTest::newRow("cathode saved") << true;
    QTest::newRow("anode saved") << false;
}

// The group is one stop, at its checked button, however the focus comes; a mnemonic checks
// its button before the focus arrives.
void tst_ScreenReader::polarityFocusIsOnTheCheckedButton()
{
    QFETCH(bool, cathodeSaved);
    QTemporaryDir dir;
    auto settings = settingsIn(dir, QStringLiteral("dp,g,f,e,d,c,b,a"),
                               cathodeSaved ? Polarity::CommonCathode : Polarity::CommonAnode);
    QVERIFY(settings);
    WiringDialog dialog(*settings, SegmentSet());
    QRadioButton *checked = cathodeSaved ? namedChild<QRadioButton>(dialog, "cathodeButton")
                                         : namedChild<QRadioButton>(dialog, "anodeButton");
    QRadioButton *other = cathodeSaved ? namedChild<QRadioButton>(dialog, "anodeButton")
                                       : namedChild<QRadioButton>(dialog, "cathodeButton");
    QVERIFY(showAndActivate(dialog));
    QCOMPARE(QApplication::focusWidget(), checked); // the first focus

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), chooser(dialog, 7));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), checked);
    namedChild<QDialogButtonBox>(dialog, "buttons")
        ->button(QDialogButtonBox::Cancel)
        ->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // round from the last
    QCOMPARE(QApplication::focusWidget(), checked);

    const std::optional<atspi::Object> application = atspi::thisApplication(*m_bus);
    QVERIFY(application);
    const atspi::Object object =
        atspi::objectFor(*application, QAccessible::queryAccessibleInterface(checked));
    const QSet<uint> states = atspi::states(*m_bus, object);
    QVERIFY(states.contains(atspi::StateFocused));
    QVERIFY(states.contains(atspi::StateChecked));

    // The other button's mnemonic: checked by the time it has the focus.
    bool checkedOnArrival = false;
    struct FocusWatch : QObject {
        bool *seen;
        FocusWatch(bool *s) : seen(s) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn)
                *seen = static_cast<QRadioButton *>(watched)->isChecked();
            return false;
        }
    } watch(&checkedOnArrival);
    other->installEventFilter(&watch);
    QTest::keyClick(&dialog, cathodeSaved ? Qt::Key_N : Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), other);
    QVERIFY(checkedOnArrival);
    other->removeEventFilter(&watch);
}

// The preview is a stop on the Tab chain and reads its code; whatever changes the code (a
// preset order, the polarity, the orientation) says the new one, once.
void tst_ScreenReader::previewIsReachableAndSaid()
{
    QTemporaryDir dir;
    auto settings = settingsIn(dir, QStringLiteral("dp,g,f,e,d,c,b,a"), Polarity::CommonAnode);
    QVERIFY(settings);
    // The digit shows "1" (b and c): on the window's own wiring, anode, 11111001.
    WiringDialog dialog(*settings, SegmentSet::fromLetters("bc"));
    QVERIFY(showAndActivate(dialog));

    QList<QWidget *> reached;
    bool selectedOnArrival = false;
    for (int step = 0; step < 16; ++step) {
        reached << QApplication::focusWidget();
        if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            selectedOnArrival = selectedOnArrival || field->hasSelectedText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(reached.contains(namedChild<QLineEdit>(dialog, "previewBinary")));
    QVERIFY(reached.contains(namedChild<QLineEdit>(dialog, "previewHex")));
    QVERIFY(!selectedOnArrival); // read as a value, not as a selection of it

    const std::optional<atspi::Object> application = atspi::thisApplication(*m_bus);
    QVERIFY(application);
    const atspi::Object binary = atspi::objectFor(
        *application,
        QAccessible::queryAccessibleInterface(namedChild<QLineEdit>(dialog, "previewBinary")));
    QCOMPARE(atspi::text(*m_bus, binary), QStringLiteral("11111001"));
    QCOMPARE(atspi::firstAttributeRunEnd(*m_bus, binary), 8); // all of it is read
    QVERIFY(!atspi::property(*m_bus, binary, QStringLiteral("Name")).toString().isEmpty());

    // Reversed (a on bit 7): b and c are bits 6 and 5, lit by 0s: 10011111.
    heard.clear();
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
    LUMBIX_TRY_COMPARE(namedChild<QLineEdit>(dialog, "previewBinary")->text(),
                       QStringLiteral("10011111"));
    QCOMPARE(atspi::text(*m_bus, binary), QStringLiteral("10011111"));
    // That alone: no passing doubled segment on the way.
    QCOMPARE(announcements(), QStringList{QStringLiteral("The digit now: 10011111, 0x9F")});

    // The polarity alone changes the code, and the new code is said: common cathode, b and c
    // lit by 1s: 01100000.
    heard.clear();
    QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
    LUMBIX_TRY_COMPARE(namedChild<QLineEdit>(dialog, "previewBinary")->text(),
                       QStringLiteral("01100000"));
    QCOMPARE(announcements(), QStringList{QStringLiteral("The digit now: 01100000, 0x60")});

    // So does the orientation: turned half round, the "1" lights e and f, bits 3 and 2.
    heard.clear();
    auto *orientation = namedChild<QComboBox>(dialog, "orientationBox");
    orientation->setFocus();
    QTest::keyClick(orientation, Qt::Key_Down);
    LUMBIX_TRY_COMPARE(namedChild<QLineEdit>(dialog, "previewBinary")->text(),
                       QStringLiteral("00001100"));
    QCOMPARE(announcements().count(QStringLiteral("The digit now: 00001100, 0x0C")), 1);
}

// The reason is said when it appears, and is the message's name over AT-SPI.
void tst_ScreenReader::addDialogSaysWhyNot()
{
    const Font font = Font::builtIn();
    AddCharacterDialog dialog(font);
    QVERIFY(showAndActivate(dialog));
    heard.clear();
    QTest::keyClicks(namedChild<QLineEdit>(dialog, "entry"), QStringLiteral("H"));
    const QString expected = QStringLiteral("'H' is already in the table.");
    QCOMPARE(namedChild<QLabel>(dialog, "message")->text(), expected);
    QCOMPARE(announcements(), QStringList{expected});

    const std::optional<atspi::Object> application = atspi::thisApplication(*m_bus);
    QVERIFY(application);
    const atspi::Object message = atspi::objectFor(
        *application, QAccessible::queryAccessibleInterface(namedChild<QLabel>(dialog, "message")));
    QCOMPARE(atspi::property(*m_bus, message, QStringLiteral("Name")).toString(), expected);
}

// The first row is current and selected on opening, and its cell takes the focus as a screen
// reader sees it: on opening and again when a dialog gives the focus back.
void tst_ScreenReader::tableOpensOnARowAndSaysIt()
{
    CharacterTableWindow table(tableConnections());
    QVERIFY(showAndActivate(table));
    QCOMPARE(table.selectedRow(), 0);
    QCOMPARE(namedChild<QTableView>(table, "table")->currentIndex().row(), 0);
    QVERIFY(namedChild<QPushButton>(table, "storeButton")->isEnabled());
    QVERIFY(namedChild<QPushButton>(table, "removeButton")->isEnabled());
    LUMBIX_TRY_COMPARE(focusedChildren(namedChild<QTableView>(table, "table")),
                       QStringList{QStringLiteral("0")});

    heard.clear();
    openModal([&table] { table.addCharacter(); }, [](QWidget *) {});
    // Without a window manager here, the X server may leave the focus nowhere when the
    // dialog goes; the window is activated as a window manager would.
    QVERIFY(showAndActivate(table));
    LUMBIX_TRY_COMPARE(focusedChildren(namedChild<QTableView>(table, "table")),
                       QStringList{QStringLiteral("0")});

    QTest::keyClick(namedChild<QTableView>(table, "table"), Qt::Key_Down);
    QCOMPARE(table.selectedRow(), 1);
}

// Delete says which character went and which row is current now.
void tst_ScreenReader::deleteSaysWhatWasRemoved()
{
    CharacterTableWindow table(tableConnections());
    QVERIFY(showAndActivate(table));
    const QModelIndexList found =
        namedChild<QTableView>(table, "table")
            ->model()
            ->match(namedChild<QTableView>(table, "table")->model()->index(0, 0), Qt::DisplayRole,
                    QStringLiteral("h"), 1, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QCOMPARE(found.size(), 1);
    const int row = found.first().row();
    namedChild<QTableView>(table, "table")->setCurrentIndex(found.first());
    namedChild<QTableView>(table, "table")->selectRow(row);
    const QString next =
        namedChild<QTableView>(table, "table")->model()->index(row + 1, 0).data().toString();
    heard.clear();

    QTest::keyClick(namedChild<QTableView>(table, "table"), Qt::Key_Delete);
    QCOMPARE(table.selectedRow(), row);
    QCOMPARE(namedChild<QTableView>(table, "table")->model()->index(row, 0).data().toString(),
             next);
    QCOMPARE(announcements().size(), 1);
    QVERIFY2(announcements().first().startsWith(QStringLiteral("Removed 'h'. Now ") + next +
                                                QStringLiteral(", lit segments ")),
             qPrintable(announcements().first()));
    QVERIFY(announcements().first().contains(QStringLiteral(", code 0x")));
    // The new current row takes the focus as a screen reader sees it.
    QVERIFY(!focusedChildren(namedChild<QTableView>(table, "table")).isEmpty());
    QCOMPARE(focusedChildren(namedChild<QTableView>(table, "table")).constLast(), next);
}

// The Menu key on a segment opens the digit's menu on its first entry.
void tst_ScreenReader::digitMenuSaysItOpened()
{
    Form1 form;
    QVERIFY(showAndActivate(form));
    ledButton(form, 0)->setFocus(Qt::TabFocusReason);
    // What the Menu key becomes on its way to the window.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(form.windowHandle(), &menuKey);
    QMenu *menu = nullptr;
    LUMBIX_TRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    LUMBIX_TRY_VERIFY(menu->activeAction() == menu->actions().constFirst());
    LUMBIX_TRY_COMPARE(focusedChildren(menu), QStringList{QStringLiteral("Show character")});
    // The entry's submenu stays closed: the next key still goes to this menu.
    QCOMPARE(QApplication::activePopupWidget(), menu);
    menu->close();
}

QTEST_MAIN(tst_ScreenReader)
#include "tst_screen_reader.moc"
