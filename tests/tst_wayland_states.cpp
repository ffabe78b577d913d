// SPDX-License-Identifier: MIT
// Every window the program shows, as a native Wayland client of a real compositor (weston,
// started by run_on_weston.sh): a maximise or full-screen request must not cost the
// connection, and the window comes back at its own size.
//
// Qt 6.4's own window decorations offer maximise on every window and ask for it with
// QWindow::setWindowStates(windowStates() ^ Qt::WindowMaximized); this test makes the same
// call (and the same for full screen, which only code can ask for). The compositor then
// configures the window at the size of its work area, and xdg-shell requires a maximised
// window to take exactly that size: a fixed-size window that answered with its own size was
// ended by the compositor with a protocol error (and the process with status 1). Full screen
// allows a smaller window, which the compositor centres.
//
// The rules come from the application (installTopLevelWindowRules), as in the program; the
// windows are opened by the program's own code, the modal ones from inside their own loop.
#include "add_character_dialog.h"
#include "character_table_window.h"
#include "form1.h"
#include "form2.h"
#include "message_window.h"
#include "modal_answer.h"
#include "named_child.h"
#include "top_level_windows.h"
#include "try_verify.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>

// Every window the program can open, and how the test opens it.
enum class ProgramWindow {
    Main,
    About,
    BinaryPrompt,
    Wiring,
    CharacterTable,
    Message,
    AddCharacter,
    UnsavedChangesQuestion,
    ResetQuestion,
    OpenFile,
    SaveFile,
    ErrorBox,
};
Q_DECLARE_METATYPE(ProgramWindow)

class tst_WaylandStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowTakesTheStateAndComesBack_data();
    void everyWindowTakesTheStateAndComesBack();
};

namespace
{

// A new window's first configure comes only after the compositor has handled every earlier
// request of this client, so any protocol error they caused has ended the process by then.
bool compositorHasCaughtUp()
{
    QWidget marker;
    marker.resize(10, 10);
    marker.show();
    return QTest::qWaitForWindowExposed(&marker);
}

// Maximised or full screen and back; the window stays usable and comes back to its size, held
// to its size limits again.
void takeStateAndComeBack(QWidget *target, Qt::WindowState state)
{
    QVERIFY(QTest::qWaitForWindowExposed(target));
    const QSize before = target->size();
    const QSize minimum = target->minimumSize();
    const QSize maximum = target->maximumSize();
    const bool fixed = minimum == maximum;
    QWindow *window = target->windowHandle();
    const QSize screen = window->screen()->size();

    window->setWindowStates(window->windowStates() ^ state);
    LUMBIX_TRY_VERIFY(window->windowStates() & state);
    // Maximised: the output's width less the decoration's sides; the height is what the
    // compositor's panel leaves. Full screen: a fixed window keeps its size.
    if (state == Qt::WindowMaximized) {
        const QMargins frame = window->frameMargins();
        LUMBIX_TRY_COMPARE(target->width(), screen.width() - frame.left() - frame.right());
        QCOMPARE_GT(target->height(), before.height());
    } else if (fixed) {
        QCOMPARE(target->size(), before);
    }
    target->repaint();
    QVERIFY(compositorHasCaughtUp());

    window->setWindowStates(Qt::WindowNoState);
    LUMBIX_TRY_VERIFY(!(window->windowStates() & state));
    // A window with a largest size comes back to its size. A freely resizable one (the file
    // dialogs) may come back smaller by its decoration's size after full screen (Qt 6.4 on
    // weston, now and then), which leaves it as usable.
    if (maximum != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        LUMBIX_TRY_COMPARE(target->size(), before);
    QCOMPARE(target->minimumSize(), minimum);
    QCOMPARE(target->maximumSize(), maximum);
    QVERIFY(compositorHasCaughtUp());
}

// Runs check on the next modal dialog of type T from inside its own loop, then closes it.
template <typename T> std::unique_ptr<ModalAnswer> checkNextModal(std::function<void(T *)> check)
{
    return answerNextModal<T>([check](T *dialog) {
        check(dialog);
        dialog->reject();
    });
}

} // namespace

void tst_WaylandStates::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("wayland"),
             "not on Wayland: run through run_on_weston.sh (Debian packages weston, qt6-wayland)");
    installTopLevelWindowRules(*qApp);
}

void tst_WaylandStates::everyWindowTakesTheStateAndComesBack_data()
{
    QTest::addColumn<ProgramWindow>("programWindow");
    QTest::addColumn<Qt::WindowState>("state");
    const std::pair<const char *, ProgramWindow> windows[] = {
        {"main", ProgramWindow::Main},
        {"About", ProgramWindow::About},
        {"binary prompt", ProgramWindow::BinaryPrompt},
        {"Wiring", ProgramWindow::Wiring},
        {"character table", ProgramWindow::CharacterTable},
        {"Message", ProgramWindow::Message},
        {"Add", ProgramWindow::AddCharacter},
        {"unsaved changes", ProgramWindow::UnsavedChangesQuestion},
        {"reset to built-in", ProgramWindow::ResetQuestion},
        {"open file", ProgramWindow::OpenFile},
        {"save file", ProgramWindow::SaveFile},
        {"error box", ProgramWindow::ErrorBox},
    };
    for (const auto &[name, programWindow] : windows) {
        QTest::addRow("%s, maximise", name) << programWindow << Qt::WindowMaximized;
        QTest::addRow("%s, full screen", name) << programWindow << Qt::WindowFullScreen;
    }
}

void tst_WaylandStates::everyWindowTakesTheStateAndComesBack()
{
    QFETCH(ProgramWindow, programWindow);
    QFETCH(Qt::WindowState, state);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto check = [state](QWidget *window) { takeStateAndComeBack(window, state); };
    auto checkDialog = [check](QDialog *dialog) { check(dialog); };
    auto table = [&form] {
        form.ShowCharacterTable();
        return form.characterTable();
    };
    std::unique_ptr<ModalAnswer> answered;
    QTemporaryDir files;
    QVERIFY(files.isValid());

    switch (programWindow) {
    case ProgramWindow::Main:
        check(&form);
        break;
    case ProgramWindow::About:
        form.ShowAbout();
        QVERIFY(form.aboutWindow());
        check(form.aboutWindow());
        form.aboutWindow()->close();
        LUMBIX_TRY_VERIFY(!form.aboutWindow());
        break;
    case ProgramWindow::BinaryPrompt:
        answered = checkNextModal<QInputDialog>(checkDialog);
        form.EnterBinary();
        break;
    case ProgramWindow::Wiring:
        form.EditWiring();
        QVERIFY(QApplication::activeModalWidget());
        check(QApplication::activeModalWidget());
        QApplication::activeModalWidget()->close();
        break;
    case ProgramWindow::CharacterTable:
        check(table());
        table()->close();
        break;
    case ProgramWindow::Message: {
        form.ShowMessageWindow();
        QPointer<MessageWindow> window = form.findChild<MessageWindow *>();
        QVERIFY(window);
        check(window);
        window->close();
        // Closing only hides it, to keep its message.
        LUMBIX_TRY_VERIFY(!window->isVisible());
        break;
    }
    case ProgramWindow::AddCharacter:
        answered = checkNextModal<AddCharacterDialog>(checkDialog);
        table()->addCharacter();
        break;
    case ProgramWindow::UnsavedChangesQuestion:
        namedChild<QTableView>(table(), "table")->selectRow(0);
        table()->removeCharacter();
        answered = checkNextModal<QMessageBox>(checkDialog);
        table()->close(); // refused: the question was cancelled
        break;
    case ProgramWindow::ResetQuestion:
        answered = checkNextModal<QMessageBox>(checkDialog);
        table()->resetToBuiltIn();
        break;
    case ProgramWindow::OpenFile:
        answered = checkNextModal<QFileDialog>(checkDialog);
        table()->open();
        break;
    case ProgramWindow::SaveFile:
        answered = checkNextModal<QFileDialog>(checkDialog);
        table()->saveAs();
        break;
    case ProgramWindow::ErrorBox: {
        // A font file that is not one: opening it ends in the error box.
        const QString bad = files.filePath(QStringLiteral("bad.json"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a font");
        file.close();
        std::unique_ptr<ModalAnswer> errorBox;
        answered = answerNextModal<QFileDialog>([&](QFileDialog *dialog) {
            errorBox = checkNextModal<QMessageBox>(checkDialog);
            dialog->selectFile(bad);
            static_cast<QDialog *>(dialog)->accept(); // as Open does
        });
        table()->open();
        QVERIFY2(errorBox && *errorBox, "no error box came");
        break;
    }
    }
    if (answered)
        QVERIFY2(*answered, "the window did not come");
    QVERIFY(compositorHasCaughtUp());
    if (form.characterTable()) {
        auto leave = answerNextModal<QMessageBox>(
            [](QMessageBox *question) { question->button(QMessageBox::Discard)->click(); });
        form.characterTable()->close();
    }
}

// The program leaves a Wayland session without tearing Qt's platform down, whose teardown can
// hang or crash (window_module.cpp); the test ends the same way, once its results are written.
// (With QTEST_MAIN it hung after its last test once in about 100 runs on a loaded machine.)
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_WaylandStates test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int status = QTest::qExec(&test, argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
#include "tst_wayland_states.moc"
