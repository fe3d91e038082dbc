// The application's command line: files to open in the order given, and
// nothing else. A refused command line opens nothing at all, so a typo in an
// option never half-starts the emulator with the files before it.
#include "commandline.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *name;
    QStringList arguments;
    QStringList files;     // expected when accepted
    const char *refused;   // expected in the error, or nullptr when accepted
};

class StartupArgumentsTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(StartupArgumentsTest, OpensFilesInOrderAndRefusesEverythingElse)
{
    const Case &c = GetParam();
    const StartupArguments result = parseStartupArguments(c.arguments);
    if (c.refused) {
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.refused))) << qPrintable(result.error);
        EXPECT_TRUE(result.files.isEmpty()) << qPrintable(result.files.join(QLatin1Char(',')));
    } else {
        EXPECT_TRUE(result.error.isEmpty()) << qPrintable(result.error);
        EXPECT_EQ(result.files, c.files);
    }
}

const QString s19 = QStringLiteral("/home/user/count.s19");
const QString tape = QStringLiteral("tape.txt");
const QString rom = QStringLiteral("../roms/other.rom");

INSTANTIATE_TEST_SUITE_P(
    Rows, StartupArgumentsTest,
    ::testing::Values(
        Case{"none", {}, {}, nullptr},
        Case{"oneFile", {s19}, {s19}, nullptr},
        Case{"severalFilesKeepTheirOrder", {rom, s19, tape}, {rom, s19, tape}, nullptr},
        Case{"sameFileTwice", {tape, tape}, {tape, tape}, nullptr},
        Case{"blanksAndAccents", {QStringLiteral("mes programmes/été 1.hex")},
             {QStringLiteral("mes programmes/été 1.hex")}, nullptr},
        Case{"dashNameThroughItsFolder", {QStringLiteral("./-odd.s19")}, {QStringLiteral("./-odd.s19")}, nullptr},
        Case{"longOption", {QStringLiteral("--help")}, {}, "'--help'"},
        Case{"shortOption", {QStringLiteral("-v")}, {}, "'-v'"},
        Case{"loneDash", {QStringLiteral("-")}, {}, "'-'"},
        Case{"optionAfterFiles", {s19, QStringLiteral("--fullscreen"), tape}, {}, "'--fullscreen'"},
        Case{"dashNameWithoutFolder", {QStringLiteral("-odd.s19")}, {}, "'-odd.s19'"},
        Case{"emptyArgument", {s19, QString()}, {}, "empty"}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(StartupUsage, NamesTheProgramAndItsOnlyArguments)
{
    EXPECT_EQ(startupUsage(QStringLiteral("tarrabox")), QStringLiteral("usage: tarrabox [FILE]..."));
}

} // namespace
