// How the real MainWindow on the emulated ZR4 keeps "config.ini": replaced
// whole and only when its bytes change, and a store that fails or meets a
// full disk during use.
#include "support/main_window_test_case.h" // before Qt

#include "gui/uis/windows/main_window/panel_state_file.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "main_window.h"

#include "support/capture_output.h"
#include "support/drive_time.h"
#include "support/input_events.h"
#include "support/pixels.h"
#include "support/small_disk.h"
#include "support/state_folder_events.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace vestrel;
using vestrel::test::fileStamp;
using vestrel::test::initialFile;
using vestrel::test::lines;
using vestrel::test::micVolume;
using vestrel::test::muteOff;
using vestrel::test::muteOn;
using vestrel::test::padOn;
using vestrel::test::setRequests;
using vestrel::test::speakerVolume;
using vestrel::test::stateFile;
using vestrel::test::StateFolderEvents;
using vestrel::test::writeState;

class MainWindowStorageTest : public test::MainWindowTestCase {
    Q_OBJECT
private slots:
    // The state file cannot be written: the request still went out, the
    // failure is one line on stderr, the change stays and the panel goes on.
    void failingStoreDuringUse() {
        start();
        QDir(panel_state::stateFolder()).removeRecursively();
        QFile blocker(panel_state::stateFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        device->clearLog();
        auto err = std::make_unique<test::CaptureOutput>(STDERR_FILENO);
        QTest::mouseClick(window->mute_button, Qt::LeftButton);
        const QStringList errors = lines(err->text());
        err.reset();
        QFile::remove(panel_state::stateFolder());
        QCOMPARE(setRequests(*device), QStringList{muteOn});
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(panel_state::stateFolder()), qPrintable(errors[0]));
        // The ZR4 took the mute, so the button holds it and shows it.
        QCOMPARE(window->mute_button->value, 1);
        QVERIFY(window->mute_button->shadow->isEnabled());
        QTest::mouseClick(window->mute_button, Qt::LeftButton);
        QVERIFY(stateFile().contains("mutestatus = 0\n"));
    }

    // A knob turned while the store fails: the ZR4 took the level, so the
    // screen (the window's backing store) shows it at once, as a forced
    // repaint would. The speaker knob is also turned by DIM, on and off.
    void keptKnobChangeShowsOnScreen_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("request");
        QTest::newRow("microphone knob, wheel") << "mic" << micVolume(1);
        QTest::newRow("speaker knob, wheel") << "speaker" << speakerVolume(100 - 79);
        QTest::newRow("DIM on") << "dim on" << speakerVolume(100 - 50);
        QTest::newRow("DIM off") << "dim off" << speakerVolume(100 - 30);
    }
    void keptKnobChangeShowsOnScreen() {
        QFETCH(QString, change);
        QFETCH(QString, request);
        start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (change.startsWith("dim"))
            window->speaker_knob->set_value(-30);
        if (change == "dim off")
            QTest::mouseClick(window->DIM_button, Qt::LeftButton);
        PyKnob* knob = change == "mic" ? window->micKnob : window->speaker_knob;
        const QRect area(knob->mapTo(window.get(), QPoint(0, 0)), knob->size());
        QDir(panel_state::stateFolder()).removeRecursively();
        QFile blocker(panel_state::stateFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        test::settle();
        const QImage before = test::onScreen(*window).copy(area);
        device->clearLog();
        auto err = std::make_unique<test::CaptureOutput>(STDERR_FILENO);
        if (change.startsWith("dim"))
            QTest::mouseClick(window->DIM_button, Qt::LeftButton);
        else
            test::wheel(knob, QPoint(0, 120), QPoint(knob->width() / 2, knob->height() / 2));
        const QStringList errors = lines(err->text());
        err.reset();
        QFile::remove(panel_state::stateFolder());
        QCOMPARE(setRequests(*device), QStringList{request});
        QCOMPARE(errors.size(), 1);
        QCOMPARE(change == "mic" ? micVolume(knob->value) : speakerVolume(100 + knob->value),
                 request);
        test::settle();
        const QImage shown = test::onScreen(*window).copy(area);
        window->repaint();
        QVERIFY(shown == test::onScreen(*window).copy(area));
        QVERIFY(shown != before);
    }

    // Start-up stores the whole state many times over. Only a store that
    // changes the file's bytes replaces it; the lines printed and the file
    // left behind are the same either way.
    void startupReplacesOnlyWhatChanges_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<int>("replacements");
        const QByteArray full = panel_state::iniText({40, 1, 1, 1, -30, 1, 0});
        const QByteArray dimmed = panel_state::iniText({40, 1, 1, 1, -30, 1, 1});
        QTest::newRow("initial state as written") << initialFile << initialFile << 0;
        QTest::newRow("stored state as written") << full << full << 0;
        QTest::newRow("dimmed state as written") << dimmed << dimmed << 0;
        QTest::newRow("entries without blanks")
            << QByteArray(full).replace(" = ", "=") << full << 1;
        QTest::newRow("Windows line ends") << QByteArray(full).replace("\n", "\r\n") << full << 1;
        QTest::newRow("no empty last line") << full.chopped(1) << full << 1;
        QTest::newRow("value clamped")
            << QByteArray(full).replace("micvolume = 40", "micvolume = 150")
            << QByteArray(full).replace("micvolume = 40", "micvolume = 100") << 1;
        QTest::newRow("one entry only")
            << QByteArray("[DEFAULT]\nmicvolume = 10\n")
            << QByteArray(initialFile).replace("micvolume = 0", "micvolume = 10") << 1;
    }
    void startupReplacesOnlyWhatChanges() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, left);
        QFETCH(int, replacements);
        writeState(stored);
        const QByteArray stamp = fileStamp();
        StateFolderEvents events;
        test::CaptureOutput out(STDOUT_FILENO);
        start();
        QCOMPARE(events.replaced(), replacements);
        QCOMPARE(events.temporaries(), replacements);
        QCOMPARE(events.writtenInPlace(), 0);
        QCOMPARE(stateFile(), left);
        if (replacements == 0)
            QCOMPARE(fileStamp(), stamp);
        QStringList seen;
        for (const QString& line : lines(out.text()))
            if (line.endsWith(" data for mac"))
                seen << line;
        QCOMPARE(seen, (QStringList{"restore data for mac", "store data for mac",
                                    "restore data for mac"}));
    }

    // The comparison is with the file on disk: whatever was done to it behind
    // the panel's back, the next store writes the panel's state again, even
    // one that changes no control.
    void fileChangedBehindItsBackIsWrittenAgain_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("other value, same length") << "value";
        QTest::newRow("other length") << "length";
        QTest::newRow("emptied") << "empty";
        QTest::newRow("removed") << "remove";
        QTest::newRow("folder removed") << "folder";
    }
    void fileChangedBehindItsBackIsWrittenAgain() {
        QFETCH(QString, change);
        start();
        window->micKnob->set_value(40);
        const QByteArray panel = stateFile();
        if (change == "value")
            writeState(QByteArray(panel).replace("micvolume = 40", "micvolume = 41"));
        else if (change == "length")
            writeState(panel + "# mine\n");
        else if (change == "empty")
            writeState({});
        else if (change == "remove")
            QVERIFY(QFile::remove(panel_state::stateFilePath()));
        else
            QVERIFY(QDir(panel_state::stateFolder()).removeRecursively());
        QVERIFY(stateFile() != panel);
        device->clearLog();
        window->mute_button->set_value(0); // the state it already has
        QCOMPARE(setRequests(*device), QStringList{muteOff});
        QCOMPARE(stateFile(), panel);
        // Written again, it now holds what the next same store would write.
        StateFolderEvents events;
        window->mute_button->set_value(0);
        QCOMPARE(events.replaced(), 0);
        QCOMPARE(stateFile(), panel);
    }

    // A store that changes the bytes still replaces the file whole: a new
    // temporary renamed over it, never a write into it.
    void changingStoreReplacesTheFile() {
        start();
        const QByteArray stamp = fileStamp();
        StateFolderEvents events;
        window->micKnob->set_value(5);
        QCOMPARE(events.replaced(), 1);
        QCOMPARE(events.temporaries(), 1);
        QCOMPARE(events.writtenInPlace(), 0);
        QVERIFY(fileStamp() != stamp);
        QCOMPARE(stateFile(), QByteArray(initialFile).replace("micvolume = 0", "micvolume = 5"));
        window->micKnob->set_value(6);
        QCOMPARE(events.replaced(), 2);
        QCOMPARE(events.writtenInPlace(), 0);
    }

    // A full disk during use: the request went out, one line says why the
    // state was not stored, and the stored file stays whole.
    void fullDiskDuringUse() {
        test::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason()));
        qputenv("XDG_DATA_HOME", disk.path().toUtf8());
        start();
        disk.fill();
        device->clearLog();
        auto err = std::make_unique<test::CaptureOutput>(STDERR_FILENO);
        QTest::mouseClick(window->mute_button, Qt::LeftButton);
        const QStringList errors = lines(err->text());
        err.reset();
        const QByteArray kept = stateFile();
        disk.release();
        QTest::mouseClick(window->Button_20db, Qt::LeftButton);
        const QByteArray after = stateFile();
        window.reset();
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QCOMPARE(setRequests(*device), (QStringList{muteOn, padOn}));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("config.ini") &&
                     errors[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(errors[0]));
        QCOMPARE(kept, initialFile);
        // Nothing was undone: the next store holds the mute as well.
        QCOMPARE(after, QByteArray(initialFile)
                            .replace("mic20db = 0", "mic20db = 1")
                            .replace("mutestatus = 0", "mutestatus = 1"));
    }
};

QTEST_MAIN(MainWindowStorageTest)
#include "test_main_window_storage.moc"
