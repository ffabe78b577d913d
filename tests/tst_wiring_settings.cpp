// SPDX-License-Identifier: MIT
// The saved wiring: where it lives, what is stored, and what a damaged or unwritable file does.
#include "settings_faults.h"
#include "wiring_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

// Checks WiringSettings, which reads a wiring (polarity, bit order, orientation) from an INI file
// on first request and saves it back, against files written byte by byte in temporary folders. A
// message handler installed in init() and removed in cleanup() collects every warning, so each
// case can demand none or exactly one. initTestCase points XDG_CONFIG_HOME at a temporary folder
// before any QSettings use, so a default-constructed object's own file lands there. Cases cover
// round trips, the fallback to the window's own anode wiring on damaged values, FIFOs and folders
// in place of the file, and save() messages when the folder, file or size limit stops the write.
class tst_WiringSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void nothingSavedIsTheWindowsWiringWithoutAWord();
    void handEditedOrderWithoutQuotesIsRead();
    void damagedValueFallsBackWithOneWarning_data();
    void damagedValueFallsBackWithOneWarning();
    void nothingIsReadBeforeTheWiringIsAskedFor();
    void unsavableWiringStillHoldsForThisRun_data();
    void unsavableWiringStillHoldsForThisRun();
    void programsOwnFileIsInTheConfigurationFolder();
    void notARegularFileIsRefusedWithoutWaiting_data();
    void notARegularFileIsRefusedWithoutWaiting();
    void saveSaysWhatHappenedToTheFile_data();
    void saveSaysWhatHappenedToTheFile();
};

namespace
{

// Filled by collectWarnings from init() to cleanup(); every warning counts, unfiltered.
QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the whole content was written.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Only orders that parse are passed, as the result is dereferenced directly.
Wiring parsed(const char *bitOrder, Polarity polarity)
{
    return *Wiring::parse(bitOrder, polarity);
}

// Two wirings match when polarity, bit order and orientation all agree.
bool sameWiring(const Wiring &a, const Wiring &b)
{
    return a.polarity() == b.polarity() && a.bitOrder() == b.bitOrder() &&
           a.orientation() == b.orientation();
}

// What the configuration folder was when the test started; the last case changes it.
QTemporaryDir *configHome = nullptr;

} // namespace

void tst_WiringSettings::initTestCase()
{
    // The program's own file is placed by XDG_CONFIG_HOME, which QSettings reads once.
    static QTemporaryDir home;
    // The static folder lives until the run ends, so configHome stays valid for every case,
    // including the ones that use the program's own file.
    QVERIFY(home.isValid());
    configHome = &home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
}

void tst_WiringSettings::init()
{
    // Each case starts with an empty list and the handler installed, so warnings from one case
    // cannot count in the next.
    warnings.clear();
    qInstallMessageHandler(collectWarnings);
}

void tst_WiringSettings::cleanup()
{
    // Restores Qt's default handler after every case, whether it passed or failed.
    qInstallMessageHandler(nullptr);
}

void tst_WiringSettings::roundTrip_data()
{
    // Rows cover the window's own wiring, other orders, both polarities and four orientation
    // names.
    QTest::addColumn<QString>("bitOrder");
    QTest::addColumn<bool>("cathode");
    QTest::addColumn<QString>("orientation");

    QTest::newRow("the window's own") << "dp,g,f,e,d,c,b,a" << false << "upright";
    QTest::newRow("cathode, window's order") << "dp,g,f,e,d,c,b,a" << true << "upright";
    QTest::newRow("cathode, reversed") << "a,b,c,d,e,f,g,dp" << true << "upright";
    QTest::newRow("anode, routed") << "c,dp,a,g,b,f,e,d" << false << "upright";
    QTest::newRow("max7219, rotated") << "dp,a,b,c,d,e,f,g" << true << "rotated";
    QTest::newRow("anode, mirrored") << "dp,g,f,e,d,c,b,a" << false << "mirrored";
    QTest::newRow("cathode, flipped") << "a,b,c,d,e,f,g,dp" << true << "flipped";
}

// Saved, then read by a fresh object (a restart); the file holds the command line's spelling.
void tst_WiringSettings::roundTrip()
{
    QFETCH(QString, bitOrder);
    QFETCH(bool, cathode);
    QFETCH(QString, orientation);

    QTemporaryDir dir;
    const QString path = dir.filePath("wiring.conf");
    const Polarity polarity = cathode ? Polarity::CommonCathode : Polarity::CommonAnode;
    // orientationNamed turns the name into an orientation applied on top of the parsed wiring.
    const Wiring wiring = Wiring::parse(bitOrder.toStdString(), polarity)
                              ->oriented(*orientationNamed(orientation.toStdString()));
    {
        // This object is gone before the file is read back, so the fresh object below sees only
        // what was written.
        WiringSettings settings(path);
        // An empty message means the save succeeded.
        QCOMPARE(settings.save(wiring), QString());
        QVERIFY(sameWiring(settings.wiring(), wiring));
    }
    // Read with plain QSettings, the file must hold the word anode or cathode, the order exactly
    // as given, and the orientation name.
    QSettings stored(path, QSettings::IniFormat);
    QCOMPARE(stored.value("Wiring/polarity").toString(), cathode ? "cathode" : "anode");
    QCOMPARE(stored.value("Wiring/bits").toString(), bitOrder);
    QCOMPARE(stored.value("Wiring/orientation").toString(), orientation);

    // A fresh object reads the file as a restarted program would, and must do so without a
    // warning.
    WiringSettings restarted(path);
    QVERIFY(sameWiring(restarted.wiring(), wiring));
    QCOMPARE(warnings, QStringList());
}

void tst_WiringSettings::nothingSavedIsTheWindowsWiringWithoutAWord()
{
    QTemporaryDir dir;
    // The file is never created; the window's own anode order comes back without any warning.
    WiringSettings settings(dir.filePath("never-saved.conf"));
    QVERIFY(sameWiring(settings.wiring(), parsed("dp,g,f,e,d,c,b,a", Polarity::CommonAnode)));
    QCOMPARE(warnings, QStringList());
}

// QSettings reads an unquoted value with commas as a list; a person editing the file writes it so.
void tst_WiringSettings::handEditedOrderWithoutQuotesIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wiring.conf");
    // Each comma is followed by a space, which reading must also accept.
    QVERIFY(writeFile(path, "[Wiring]\npolarity=cathode\nbits=a, b, c, d, e, f, g, dp\n"));
    WiringSettings settings(path);
    QVERIFY(sameWiring(settings.wiring(), parsed("a,b,c,d,e,f,g,dp", Polarity::CommonCathode)));
    QCOMPARE(warnings, QStringList());
}

// Each row is a file and the text its one warning must contain: the bad value itself, or the key
// when the value is missing or not text, as with the @ByteArray and @Rect forms QSettings reads as
// other types.
void tst_WiringSettings::damagedValueFallsBackWithOneWarning_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named"); // what the warning must name

    QTest::newRow("unknown polarity")
        << QByteArray("[Wiring]\npolarity=sideways\nbits=\"a,b,c,d,e,f,g,dp\"\n") << "sideways";
    QTest::newRow("polarity in capitals")
        << QByteArray("[Wiring]\npolarity=Cathode\nbits=\"a,b,c,d,e,f,g,dp\"\n") << "Cathode";
    QTest::newRow("doubled segment")
        << QByteArray("[Wiring]\npolarity=cathode\nbits=\"a,a,c,d,e,f,g,dp\"\n")
        << "a,a,c,d,e,f,g,dp";
    // Orders of seven and nine names are refused, where every order that reads has eight.
    QTest::newRow("seven names") << QByteArray("[Wiring]\npolarity=anode\nbits=\"g,f,e,d,c,b,a\"\n")
                                 << "g,f,e,d,c,b,a";
    QTest::newRow("nine names") << QByteArray(
                                       "[Wiring]\npolarity=anode\nbits=\"dp,g,f,e,d,c,b,a,a\"\n")
                                << "dp,g,f,e,d,c,b,a,a";
    QTest::newRow("garbage order") << QByteArray("[Wiring]\npolarity=anode\nbits=%$#!\n") << "%$#!";
    QTest::newRow("empty order") << QByteArray("[Wiring]\npolarity=anode\nbits=\n") << "\"\"";
    QTest::newRow("order not text")
        << QByteArray("[Wiring]\npolarity=anode\nbits=@ByteArray(dp)\n") << "Wiring/bits";
    QTest::newRow("polarity not text")
        << QByteArray("[Wiring]\npolarity=@Rect(0 0 1 1)\nbits=\"a,b,c,d,e,f,g,dp\"\n")
        << "Wiring/polarity";
    QTest::newRow("unknown orientation")
        << QByteArray("[Wiring]\npolarity=anode\nbits=\"a,b,c,d,e,f,g,dp\"\norientation=sideways\n")
        << "sideways";
    QTest::newRow("orientation not text")
        << QByteArray("[Wiring]\npolarity=anode\nbits=\"a,b,c,d,e,f,g,dp\"\norientation=@Rect(0 0 "
                      "1 1)\n")
        << "Wiring/orientation";
    QTest::newRow("order missing") << QByteArray("[Wiring]\npolarity=cathode\n") << "Wiring/bits";
    QTest::newRow("polarity missing")
        << QByteArray("[Wiring]\nbits=\"a,b,c,d,e,f,g,dp\"\n") << "Wiring/polarity";
    // A NUL byte must not cut the warning short before it says what is used instead.
    QTest::newRow("NUL in polarity")
        << QByteArray("[Wiring]\npolarity=an\\0ode\nbits=\"a,b,c,d,e,f,g,dp\"\n")
        << "using the window's own wiring (anode, dp,g,f,e,d,c,b,a)";
    // Bytes outside printable text must appear in the warning as \x escapes, never raw.
    QTest::newRow("binary junk order") << QByteArray("[Wiring]\npolarity=anode\nbits=\x7f"
                                                     "ELF\x02\x01\n")
                                       << "\\x7FELF\\x02\\x01"; // escaped, as every echo
}

// Each falls back to the window's own wiring, with exactly one warning that names the bad
// value and the file.
void tst_WiringSettings::damagedValueFallsBackWithOneWarning()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, named);

    QTemporaryDir dir;
    const QString path = dir.filePath("wiring.conf");
    QVERIFY(writeFile(path, file));
    WiringSettings settings(path);
    // Every row falls back to the window's own anode wiring.
    QVERIFY(sameWiring(settings.wiring(), parsed("dp,g,f,e,d,c,b,a", Polarity::CommonAnode)));
    QCOMPARE(warnings.size(), 1);
    // QVERIFY2 prints the whole warning when the check fails.
    QVERIFY2(warnings[0].contains(named), qPrintable(warnings[0]));
    QVERIFY2(warnings[0].contains(path), qPrintable(warnings[0]));
    // The warning must be a single line whatever the file held.
    QVERIFY(!warnings[0].contains(u'\n'));

    settings.wiring(); // read once: no second warning
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(readAll(path), file); // a damaged file is left for its owner to mend
}

// The window makes its settings object at start-up; only the first question reads the file.
void tst_WiringSettings::nothingIsReadBeforeTheWiringIsAskedFor()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wiring.conf");
    QVERIFY(writeFile(path, "[Wiring]\npolarity=cathode\nbits=\"a,b,c,d,e,f,g,dp\"\n"));
    // Built while the file still holds a valid cathode wiring.
    WiringSettings settings(path);
    // The file is replaced before the first question; the fallback and warning show the second
    // content was the one read, so construction read nothing.
    QVERIFY(writeFile(path, "[Wiring]\npolarity=sideways\nbits=\"a,b,c,d,e,f,g,dp\"\n"));
    QVERIFY(sameWiring(settings.wiring(), parsed("dp,g,f,e,d,c,b,a", Polarity::CommonAnode)));
    QCOMPARE(warnings.size(), 1);
}

void tst_WiringSettings::unsavableWiringStillHoldsForThisRun_data()
{
    QTest::addColumn<QString>("place");
    // A folder without write permission, or a regular file standing where the folder should be.
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("folder is a file") << "file";
}

void tst_WiringSettings::unsavableWiringStillHoldsForThisRun()
{
    QFETCH(QString, place);

    QTemporaryDir dir;
    QString path;
    if (place == "read-only") {
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        path = dir.filePath("locked/wiring.conf");
        // The owner may read and enter but not write, so no file can be created in the folder.
        QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
        // The superuser writes through the permissions; the other row covers it.
        if (writeFile(path, "probe")) {
            QFile::remove(path);
            // The folder is made writable again so the temporary folder can be removed after the
            // skip.
            QFile::setPermissions(dir.filePath("locked"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running as root, which writes into a read-only folder anyway");
        }
    } else {
        // With a regular file in place of the folder, nothing can be created under that path.
        QVERIFY(writeFile(dir.filePath("not-a-folder"), "a file"));
        path = dir.filePath("not-a-folder/wiring.conf");
    }

    WiringSettings settings(path);
    const Wiring wiring = parsed("a,b,c,d,e,f,g,dp", Polarity::CommonCathode);
    // A failed save returns a message instead of an empty string.
    const QString message = settings.save(wiring);
    QVERIFY(message.contains(path));
    QVERIFY(message.contains("holds only until LED Lumbix closes"));
    // The new wiring still answers for this object though the file was never written.
    QVERIFY(sameWiring(settings.wiring(), wiring));
    QVERIFY(!QFile::exists(path));
    // Undoes the lock for the read-only row; in the other row no such folder exists and the call
    // just returns false.
    QFile::setPermissions(dir.filePath("locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The program's own settings follow the configuration folder, where a restart finds them.
void tst_WiringSettings::programsOwnFileIsInTheConfigurationFolder()
{
    // The default object's file lies under the XDG_CONFIG_HOME set in initTestCase.
    const QString expected = configHome->filePath("LED Lumbix/LED Lumbix.conf");
    QCOMPARE(WiringSettings().fileName(), expected);
    const Wiring wiring = parsed("dp,a,b,c,d,e,f,g", Polarity::CommonCathode);
    // Each WiringSettings here is a separate object, so each read below goes to the file.
    QCOMPARE(WiringSettings().save(wiring), QString());
    QVERIFY(QFile::exists(expected));
    QVERIFY(sameWiring(WiringSettings().wiring(), wiring));
    // Naming the same file explicitly reads the same wiring.
    QVERIFY(sameWiring(WiringSettings(expected).wiring(), wiring));
}

void tst_WiringSettings::notARegularFileIsRefusedWithoutWaiting_data()
{
    // Rows cover a FIFO at a given path, a FIFO in place of the program's own file, and a folder
    // at the path.
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO, the given file") << "fifo";
    QTest::newRow("a FIFO, the program's own file") << "own fifo";
    QTest::newRow("a folder") << "folder";
}

// QSettings opens a FIFO for reading and waits for a writer that never comes: the window
// froze at its first right-click. Each is refused at once, read or saved, with the file named.
void tst_WiringSettings::notARegularFileIsRefusedWithoutWaiting()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath("wiring.conf");
    // The program's own file is replaced by a FIFO: whatever an earlier case saved there is
    // removed, and its folder made if missing.
    if (kind == "own fifo") {
        path = configHome->filePath("LED Lumbix/LED Lumbix.conf");
        QFile::remove(path);
        QVERIFY(QDir().mkpath(configHome->filePath("LED Lumbix")));
    }
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);

    // Each call makes a new object, so the save below starts without the reading done by the
    // first.
    auto settingsFor = [&] {
        return kind == "own fifo" ? std::make_unique<WiringSettings>()
                                  : std::make_unique<WiringSettings>(path);
    };
    std::unique_ptr<WiringSettings> settings = settingsFor();
    QVERIFY(sameWiring(settings->wiring(), parsed("dp,g,f,e,d,c,b,a", Polarity::CommonAnode)));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(path + QStringLiteral(": it is not a regular file")),
             qPrintable(warnings[0]));

    settings = settingsFor();
    const Wiring wiring = parsed("a,b,c,d,e,f,g,dp", Polarity::CommonCathode);
    const QString message = settings->save(wiring);
    QVERIFY2(message.contains(path + QStringLiteral(": it is not a regular file")),
             qPrintable(message));
    QVERIFY(message.contains("holds only until LED Lumbix closes"));
    // The wiring holds for this run even though save() refused the file.
    QVERIFY(sameWiring(settings->wiring(), wiring));
    QVERIFY(!QFileInfo(path).isFile()); // left as it was, not replaced
    // The own FIFO lies outside the case's temporary folder, so it is removed here.
    if (kind == "own fifo")
        QFile::remove(path);
}

void tst_WiringSettings::saveSaysWhatHappenedToTheFile_data()
{
    // Each row is what the file holds beforehand, what blocks the write, whether the save must
    // succeed, and what its message must name.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("place"); // "", "read-only folder", "read-only file", ...
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("said"); // what the message names; $FOLDER is the file's folder

    // A file QSettings cannot read: the save replaces it and keeps it as .damaged.
    QTest::newRow("random junk, 4 KB") << "random junk"
                                       << "" << true << "";
    QTest::newRow("a valid section, then junk") << "section then junk"
                                                << "" << true << "";
    QTest::newRow("100 MB: a valid section, then junk") << "100 MB section then junk"
                                                        << "" << true << "";
    // A file that cannot be written: it is left as it was, and the message says why.
    QTest::newRow("read-only folder")
        << "valid"
        << "read-only folder" << false << "the folder $FOLDER is read-only";
    QTest::newRow("random junk in a read-only folder")
        << "random junk"
        << "read-only folder" << false << "the folder $FOLDER is read-only";
    QTest::newRow("read-only file") << "valid"
                                    << "read-only file" << false << "the file is read-only";
    // Here the folder itself is missing and cannot be made under the locked one.
    QTest::newRow("folder cannot be made") << "none"
                                           << "folder under a read-only one" << false
                                           << "the folder $FOLDER cannot be made: the folder";
    QTest::newRow("file-size limit")
        << "valid"
        << "file-size limit" << false << "the file would be larger than the size limit (32 bytes";
    QTest::newRow("random junk, file-size limit")
        << "random junk"
        << "file-size limit" << false << "the file would be larger than the size limit (32 bytes";
}

// What save() says is what happened to the file: compared byte for byte before and after,
// and read back as a restart would.
void tst_WiringSettings::saveSaysWhatHappenedToTheFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, place);
    QFETCH(bool, saved);
    QFETCH(QString, said);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString locked = dir.filePath("locked");
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    // In the row where a folder must be made, the file lives one level below the locked folder, in
    // a folder that does not exist yet.
    const QString folder = place == "folder under a read-only one" ? locked + "/made" : locked;
    const QString path = folder + "/wiring.conf";
    // "none" writes nothing, so in that row neither the file nor its folder exists.
    if (kind == "valid")
        QVERIFY(writeFile(path, settings_faults::ValidSection));
    else if (kind != "none")
        QVERIFY(settings_faults::writeDamaged(path, kind));
    // A digest of the file before, to tell byte for byte whether save() changed it.
    const QByteArray before = settings_faults::digest(path);

    WiringSettings settings(path);
    const Wiring anode = parsed("a,b,c,d,e,f,g,dp", Polarity::CommonAnode);
    const Wiring window = parsed("dp,g,f,e,d,c,b,a", Polarity::CommonAnode);
    // Every kind but valid and none leaves a file QSettings cannot read.
    const bool damaged = kind != "valid" && kind != "none";
    // The valid section reads as anode a,b,c,d,e,f,g,dp; anything else falls back to the window's
    // own wiring.
    QVERIFY(sameWiring(settings.wiring(), kind == "valid" ? anode : window));
    if (damaged) {
        // A damaged file also yields a readFault naming the file and saying OK replaces it.
        QVERIFY2(settings.readFault().contains("The saved wiring in " + path +
                                               " could not be read: the file is not a settings "
                                               "file"),
                 qPrintable(settings.readFault()));
        QVERIFY2(settings.readFault().contains("OK replaces the file"),
                 qPrintable(settings.readFault()));
    } else {
        QCOMPARE(settings.readFault(), QString());
    }

    // Owner read, write and enter: used to unlock the folder afterwards.
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Locking the folder blocks both writing into it and making a folder under it.
    if (place == "read-only folder" || place == "folder under a read-only one")
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    if (place == "read-only file")
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    const Wiring cathode = parsed("dp,a,b,c,d,e,f,g", Polarity::CommonCathode);
    QString message;
    {
        // The settings_faults objects live only for this block, so whatever they hold ends right
        // after save().
        const settings_faults::HeldToPermissions heldToPermissions;
        QVERIFY(heldToPermissions.holds());
        std::optional<settings_faults::FileSizeLimit> limit;
        if (place == "file-size limit") {
            // 32 bytes, the limit the expected message names.
            limit.emplace(32);
            QVERIFY(limit->holds());
        }
        message = settings.save(cathode);
    }
    // Permissions are restored so the digests and the fresh read below can open the file and the
    // temporary folder can be removed.
    QFile::setPermissions(locked, writable);
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(sameWiring(settings.wiring(), cathode)); // for this run either way

    // Cleared so only warnings from the restart are checked.
    warnings.clear();
    // A new object reads the file as a restart would.
    const Wiring restarted = WiringSettings(path).wiring();
    if (saved) {
        // A successful save returns no message, changed the file, reads back the cathode wiring
        // silently and clears the read fault.
        QCOMPARE(message, QString());
        QVERIFY(settings_faults::digest(path) != before);
        QVERIFY(sameWiring(restarted, cathode));
        QCOMPARE(warnings, QStringList());
        QCOMPARE(settings.readFault(), QString());
        QCOMPARE(settings_faults::digest(path + ".damaged"), before); // kept whole
    } else {
        // $FOLDER becomes the real folder, locked or locked/made.
        said.replace("$FOLDER", folder);
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(said), qPrintable(message));
        QVERIFY2(message.contains("holds only until LED Lumbix closes"), qPrintable(message));
        QVERIFY2(!message.contains("disk full?"), qPrintable(message)); // no guessing
        // A failed save leaves the file byte for byte as it was.
        QCOMPARE(settings_faults::digest(path), before);
        // So a restart still finds the old wiring, or the fallback when the file was damaged or
        // absent.
        QVERIFY(sameWiring(restarted, kind == "valid" ? anode : window));
        QVERIFY(!QFile::exists(path + ".damaged"));
    }
    // Nothing else is left beside the file.
    QStringList expected = {"wiring.conf", "wiring.conf.damaged"};
    // Worked through: a successful save over a damaged file leaves the file and its .damaged copy;
    // a failed save or a valid file leaves just wiring.conf; a failed save with nothing there
    // leaves the folder empty.
    if (!saved || !damaged)
        expected.removeLast();
    if (kind == "none" && !saved)
        expected.clear();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), expected);
}

// No window is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_WiringSettings)
#include "tst_wiring_settings.moc"
