// The file commands reached from the main window's menus: they work on the
// running machine's own RAM chip, and "Charger ROM" replaces the machine only
// when the chosen image was read.
#include "dialogscript.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedHome = qgetenv("HOME");
        qputenv("HOME", folder.path().toLocal8Bit());
        window = std::make_unique<MainWindow>();
        window->timer->stop(); // the test decides when the machine runs
    }
    void TearDown() override { qputenv("HOME", savedHome); }

    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    uint8_t ramByte(uint16_t address) { return window->board.bus.readByte(address); }

    QTemporaryDir folder;
    QByteArray savedHome;
    std::unique_ptr<MainWindow> window;
};

TEST_F(WindowFiles, MenuCommandsMoveBytesOfTheRunningMachinesRam)
{
    const QString image = writeFile("prog.bin", QByteArray("\x86\x42\x3F", 3));
    DialogScript load;
    load.file(image).text("200").message();
    window->ui->actionCharger_fichier_binaire->trigger();
    EXPECT_EQ(load.messages(), QStringList{"Chargement en mémoire | Téléchargement effectué !\n3 octets chargés en 0200–0202"});
    EXPECT_EQ(ramByte(0x200), 0x86);
    EXPECT_EQ(ramByte(0x202), 0x3F);
    EXPECT_EQ(ramByte(0x0A00), 0x86); // the RAM's mirror sees the same chip

    const QString saved = folder.filePath("ram.bin");
    DialogScript save;
    save.file(saved).message();
    window->ui->actionSauvegarder->trigger();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 2048);
    EXPECT_EQ(uint8_t(bytes[0x201]), 0x42);
}

TEST_F(WindowFiles, ChargerRomRebuildsTheMachineFromTheChosenImage)
{
    window->board.ram->storage()[0x10] = 0x55;
    QByteArray rom(4096, '\x12');
    rom[0x7FE] = '\xE1'; // reset vector of the first half: E123
    rom[0x7FF] = '\x23';
    rom[0xFFE] = '\xE4'; // the second half is ignored
    rom[0xFFF] = '\x56';
    const QString path = writeFile("OTHER.ROM", rom);

    DialogScript script;
    script.file(path);
    window->ui->actionCharger_ROM->trigger();

    EXPECT_TRUE(script.done());
    EXPECT_EQ(window->romPath, path);
    EXPECT_EQ(window->board.cpu.pc(), 0xE123);
    EXPECT_EQ(ramByte(0x10), 0x00); // fresh RAM chip
    EXPECT_EQ(window->statusBar()->currentMessage(), "ROM Loaded");
}

// Cancelled, unreadable, or short and declined: the running machine stays,
// RAM included.
class ChargerRomKeeps : public WindowFiles, public ::testing::WithParamInterface<int>
{
};

TEST_P(ChargerRomKeeps, TheMachine)
{
    window->update();
    window->board.ram->storage()[0x10] = 0x55;
    const QString romBefore = window->romPath;
    const uint16_t pcBefore = window->board.cpu.pc();
    CRAM6116 *ramBefore = window->board.ram.get();

    DialogScript script;
    switch (GetParam()) {
    case 0: script.cancelFile(); break;
    case 1: script.file("/proc/self/mem").message(); break;
    default: script.file(writeFile("HALF.BIN", QByteArray(1024, '\x12'))).message(); break; // No, the default
    }
    window->ui->actionCharger_ROM->trigger();

    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages().size(), GetParam() == 0 ? 0 : 1);
    EXPECT_EQ(window->romPath, romBefore);
    EXPECT_EQ(window->board.ram.get(), ramBefore);
    EXPECT_EQ(window->board.cpu.pc(), pcBefore);
    EXPECT_EQ(ramByte(0x10), 0x55);
}

INSTANTIATE_TEST_SUITE_P(Cancelled_Unreadable_ShortDeclined, ChargerRomKeeps, ::testing::Values(0, 1, 2));

}
