// The window-less runner driven in-process: arguments refused with the
// reason, programs run to an address, key scripts, the tape round trip
// between two runs, the JSON report, an illegal instruction.
#include "assembler.h"
#include "programloader.h"
#include "runner.h"
#include "runoptions.h"
#include "segmentfont.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Everything a test can look at after one run, filled in by runWith. A refused run leaves the
// status and the error set and the rest empty, so a check on a report line then compares against
// an empty string. The status starts at -1, which none of the tests expect, so an Outcome that was
// not filled cannot pass for a result.
struct Outcome
{
    int status = -1;       // the exit status tarrarun would give
    QString error;         // the reason for status 2
    QString report;
    QByteArray json;
    QString illegalLog;
};

// Goes through the runner's stages in the order they depend on each other: parse fills the
// options, prepare readies the inputs, run executes, finish closes the run. Each stage that can
// fail writes its reason into outcome.error and ends with a refusal status, so callers need not
// know which stage objected.
Outcome runWith(const QStringList &arguments)
{
    Outcome outcome;
    RunOptions options;
    if (!runoptions::parse(arguments, &options, &outcome.error)) {
        outcome.status = CRunner::exitRefused;
        return outcome;
    }
    CRunner runner(options);
    if (!runner.prepare(&outcome.error)) {
        // A failure in prepare is normally a refusal, but an input that was still being waited for
        // at the time limit counts as a timeout and gives 1, the same status as a run that reaches
        // its limit. There is no report in either case, so only the error text tells them apart.
        outcome.status = runner.inputTimedOut ? 1 : CRunner::exitRefused;
        return outcome;
    }
    runner.run();
    outcome.report = runner.textReport();
    outcome.json = runner.jsonReport();
    outcome.illegalLog = runner.illegalInstructionLog();
    // The reports are taken before finish is called, so they stay available when finish fails. The
    // runner's own exit status is used only if finish succeeds; otherwise the run counts as
    // refused, even if the program itself ended well.
    outcome.status = runner.finish(&outcome.error) ? runner.exitStatus() : CRunner::exitRefused;
    return outcome;
}

// Gives the text after "key: " on the first report line that starts with that key, or a null
// string if there is none. Numeric checks must allow for this, because toLongLong turns a missing
// line into 0.
QString line(const QString &report, const QString &key)
{
    // The key has to stand at the start of the line and be followed by a colon and a blank, so
    // "cycles" does not match inside "max-cycles". The two extra characters skipped by mid are
    // that colon and blank.
    for (const QString &l : report.split(QLatin1Char('\n')))
        if (l.startsWith(key + QLatin1String(": ")))
            return l.mid(key.size() + 2);
    return QString();
}

// Fixture for tests that need files. GoogleTest builds a new object for each test, so each gets
// its own empty temporary directory, which goes away with the fixture. Tests can therefore use the
// same file names without meeting each other's files.
class RunnerFiles : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // Creates or truncates the file, so a loop may write the same name again for each row. The
    // QFile is closed and flushed when it goes out of scope, before the caller can use the
    // returned path. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    QString write(const char *name, const QByteArray &content)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path(name);
    }
    // Assembles `source` and writes its S-records.
    QString assembleToS19(const char *name, const std::string &source)
    {
        // Assembly errors are only recorded with EXPECT, so the file is written even then; the
        // failure shows up at this check as well as in whatever the test does with the program
        // afterwards.
        const AssemblerResult result = CAssembler().assemble(source);
        EXPECT_TRUE(result.errors.empty());
        return write(name, QByteArray::fromStdString(programloader::writeSRecords(
                               result.memory.data(), uint16_t(result.lowest), uint16_t(result.highest),
                               uint16_t(result.entry), "test")));
    }
    // The same, with the symbol file beside it ("sum.s19" and "sum.sym").
    QString assembleWithSymbols(const char *name, const std::string &source)
    {
        const AssemblerResult result = CAssembler().assemble(source);
        EXPECT_TRUE(result.errors.empty());
        QByteArray symbols;
        // Writes one line for each symbol in the form the symbol reader takes, for example "DONE
        // EQU $10c" for DONE at 010C. The digits come out in lower case and without leading zeros.
        for (const auto &[symbol, value] : result.symbols)
            symbols += QByteArray::fromStdString(symbol) + " EQU $" + QByteArray::number(value, 16) + "\n";
        QString base = QString::fromLatin1(name);
        // Drops the last four characters, so "sum.s19" becomes "sum" and the symbols go to
        // "sum.sym". The name must therefore end in a dot and a three-letter extension, or the
        // symbol file will not have the same base name as the program.
        base.chop(4);
        write((base + QStringLiteral(".sym")).toLatin1().constData(), symbols);
        return write(name, QByteArray::fromStdString(programloader::writeSRecords(
                               result.memory.data(), uint16_t(result.lowest), uint16_t(result.highest),
                               uint16_t(result.entry), "test")));
    }
    QTemporaryDir dir;
};

// Five passes of a loop from 2A: A=2F at DONE (010C), where the SWI is.
const char *const sumSource = "        ORG $0100\n"
                              "START   LDA #$2A\n"
                              "        LDB #5\n"
                              "        LDX #$1234\n"
                              "LOOP    ADDA #1\n"
                              "        DECB\n"
                              "        BNE LOOP\n"
                              "DONE    SWI\n"
                              "        END START\n";

// One command line that must be turned down. The name becomes part of the test's name, so it has
// to be unique and made of letters and digits; reasonContains is a part of the expected message,
// not the whole of it.
struct RefusalCase
{
    const char *name;
    std::vector<const char *> arguments;
    const char *reasonContains;
};

class RunnerRefuses : public ::testing::TestWithParam<RefusalCase>
{
};

// The expected status is written as the number 2, not as CRunner::exitRefused, so a change of that
// constant would be noticed here as a change in what the command line gives back.
TEST_P(RunnerRefuses, WithStatusTwoAndTheReason)
{
    QStringList arguments;
    for (const char *a : GetParam().arguments)
        arguments << QString::fromUtf8(a);
    const Outcome outcome = runWith(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(GetParam().reasonContains))) << outcome.error.toStdString();
}

// Several rows sit right at a border. "0040=" has an address but no bytes. Two bytes from 07FF
// take 07FF-0800, one past the last RAM address, while two from FFFF would need an address above
// FFFF, which has its own message. "600D0--" has the seven characters but no blank in fifth place.
// In KeyScriptLineAndToken the first script is good, so the message must name the second --keys,
// its own second line and the token.
const RefusalCase refusals[] = {
    {"UnknownOption", {"--fast"}, "unknown option --fast"},
    {"StrayArgument", {"prog.s19"}, "unexpected argument \"prog.s19\""},
    {"MissingValue", {"--cycles"}, "--cycles needs a value"},
    {"CyclesNotANumber", {"--cycles", "12k"}, "--cycles 12k"},
    {"NegativeInstructions", {"--instructions=-5"}, "--instructions -5"},
    {"PcNotHex", {"--until-pc", "01G0"}, "--until-pc 01G0"},
    {"PcTooLong", {"--until-pc", "10000"}, "--until-pc 10000"},
    {"DisplayTooShort", {"--until-display", "600D"}, "seven characters"},
    {"DisplayUndrawable", {"--until-display", "600D -z"}, "cannot show \"z\""},
    {"DisplayNoGap", {"--until-display", "600D0--"}, "blank"},
    {"DumpBackwards", {"--dump", "0200-0100"}, "end comes before"},
    {"DumpNoDash", {"--dump", "0200"}, "START-END"},
    {"TimeoutZero", {"--timeout", "0"}, "--timeout 0"},
    {"FlagWithValue", {"--json=yes"}, "--json takes no value"},
    {"TapeAtWithoutTape", {"--tape-at", "100"}, "--tape-at needs --tape"},
    {"KeyScriptLineAndToken", {"--keys", "Mem 0100", "--keys", "Go\n1 2 Gox"}, "--keys (2): line 2: \"Gox\""},
    {"KeysFileMissing", {"--keys-file", "/nonexistent/keys.txt"}, "--keys-file /nonexistent/keys.txt"},
    {"RomMissing", {"--rom", "/nonexistent/rom.bin"}, "--rom /nonexistent/rom.bin"},
    {"RamMissing", {"--ram", "/nonexistent/ram.bin"}, "--ram /nonexistent/ram.bin"},
    {"ProgramMissing", {"--load", "/nonexistent/prog.s19"}, "/nonexistent/prog.s19"},
    {"ProgramBadAddress", {"--load", "prog.bin@12345"}, "is not an address"},
    {"TapeMissing", {"--tape", "/nonexistent/tape.txt"}, "--tape /nonexistent/tape.txt"},
    {"TraceUnwritable", {"--trace", "/nonexistent/dir/trace.txt"}, "--trace /nonexistent/dir/trace.txt"},
    {"RewindNotANumber", {"--rewind", "ten"}, "--rewind ten"},
    {"HistoryTooSmall", {"--history-mb", "0"}, "--history-mb 0"},
    {"MaxCyclesNotANumber", {"--max-cycles", "2M"}, "--max-cycles 2M: expected a whole number"},
    {"MaxInstructionsNegative", {"--max-instructions=-1"}, "--max-instructions -1"},
    {"CyclesWithAUnit", {"--cycles", "10k"}, "--cycles 10k: expected a whole number of cycles"},
    {"InstructionsSigned", {"--instructions", "+5"}, "--instructions +5: expected a whole number of instructions"},
    {"TapeAtNotANumber", {"--tape-at", "soon"}, "--tape-at soon: expected a whole number of cycles"},
    {"PcNotANameEither", {"--until-pc", "1-2"}, "--until-pc 1-2: expected an address (0100, $0100, 0x0100)"},
    {"PcPrefixWithoutDigits", {"--until-pc", "0x"}, "--until-pc 0x"},
    {"PcUnknownSymbol", {"--until-pc", "DONE"}, "--until-pc DONE: no symbol named DONE"},
    {"DumpUnknownSymbol", {"--dump", "0100-RESULT"}, "--dump RESULT: no symbol named RESULT"},
    {"FillTooLarge", {"--fill", "100"}, "--fill 100: expected a byte"},
    {"SetWithoutEquals", {"--set", "0040"}, "--set 0040: expected ADDR=BYTES"},
    {"SetBadByte", {"--set", "0040=12,345"}, "\"12,345\" is not a list of bytes"},
    {"SetNoBytes", {"--set", "0040="}, "is not a list of bytes"},
    {"SetOutsideTheRam", {"--set", "07FF=01,02"}, "--set 07FF: 07FF-0800 is outside the RAM (0000-07FF)"},
    {"SetPastFFFF", {"--set", "FFFF=01,02"}, "the bytes run past FFFF"},
    {"RegUnknown", {"--reg", "Q=1"}, "--reg Q=1: expected NAME=VALUE"},
    {"RegByteTooLarge", {"--reg", "a=100"}, "--reg a=100: A takes a hexadecimal value from 0 to FF"},
    {"RegWordTooLarge", {"--reg", "X=10000"}, "X takes a hexadecimal value from 0 to FFFF, or a symbol's name"},
    {"RegUnknownSymbol", {"--reg", "X=DATA"}, "--reg DATA: no symbol named DATA"},
    {"SymbolsMissing", {"--symbols", "/nonexistent/prog.sym"}, "--symbols /nonexistent/prog.sym: "},
};

// The lambda gives each case its table name in place of a running number, so a failure reads as
// Cases/RunnerRefuses...PcTooLong and stays the same when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Cases, RunnerRefuses, ::testing::ValuesIn(refusals),
                         [](const auto &info) { return std::string(info.param.name); });

// -h and --help print the list and run nothing.
TEST(Runner, HelpInBothSpellings)
{
    // Only the parser is called here, not runWith: parse must succeed and leave the help flag set
    // for its caller, with no runner created.
    for (const char *argument : {"-h", "--help"}) {
        RunOptions options;
        QString error;
        ASSERT_TRUE(runoptions::parse({QLatin1String(argument)}, &options, &error)) << argument;
        EXPECT_TRUE(options.help) << argument;
    }
    EXPECT_TRUE(runoptions::usage().contains(QStringLiteral("--max-cycles")));
}

// Here the whole message is compared, not a part of it, since the file, the line, the token and
// the list of what is accepted all have to be in it.
TEST_F(RunnerFiles, KeyScriptFileErrorNamesFileLineAndToken)
{
    const QString keys = write("keys.txt", "# enter\nMem 0100\n\n86 2A inc foo\n");
    const Outcome outcome = runWith({QStringLiteral("--keys-file"), keys});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.error, QStringLiteral("--keys-file %1: line 4: \"foo\": not a key name, hexadecimal digits or wait:N").arg(keys));
}

TEST(Runner, SignOnMeetsUntilDisplayInEitherCase)
{
    // "d" is drawn only in lower case and "P" only as a capital, so either
    // case is taken; "u" and "U" are two different shapes and stay apart.
    QString normalised, reason;
    // The text is brought to the spelling the display uses: D becomes d, and the digits, the blank
    // and the dashes stay as they are.
    ASSERT_TRUE(runoptions::normaliseDisplayText(QStringLiteral("600D --"), &normalised, &reason));
    EXPECT_EQ(normalised, QStringLiteral("600d --"));
    // The U is left alone because it is a shape of its own. Waiting for "6809 UP" would therefore
    // not match the sign-on, which shows a small u.
    ASSERT_TRUE(runoptions::normaliseDisplayText(QStringLiteral("6809 UP"), &normalised, &reason));
    EXPECT_EQ(normalised, QStringLiteral("6809 UP"));
    // Both spellings have to stop the run, and the report must show the display's own spelling
    // "6809 uP" each time, not the one that was asked for.
    for (const char *text : {"6809 uP", "6809 up"}) {
        const Outcome outcome = runWith({QStringLiteral("--until-display"), QLatin1String(text)});
        EXPECT_EQ(outcome.status, 0) << text;
        EXPECT_EQ(line(outcome.report, QStringLiteral("display")), QStringLiteral("6809 uP"));
        EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QStringLiteral("until-display"));
        EXPECT_LT(line(outcome.report, QStringLiteral("cycles")).toLongLong(), 200000) << "the sign-on comes at once";
    }
}

// Without a stop condition the time limit is what ends the run, and ending that way counts as
// failure. The check for more than 0 cycles makes sure the machine was really running during the
// 0.05 seconds.
TEST(Runner, NoConditionEndsAtTheTimeoutWithStatusOne)
{
    const Outcome outcome = runWith({QStringLiteral("--timeout"), QStringLiteral("0.05")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QStringLiteral("timeout"));
    EXPECT_GT(line(outcome.report, QStringLiteral("cycles")).toLongLong(), 0);
}

// In the last case both conditions are given and the first one reached must win: 77 instructions
// take at most 77 * 20 = 1540 cycles, far short of 5000000, so the stop has to be "instructions".
TEST(Runner, CountsStopExactly)
{
    struct Case
    {
        QStringList arguments;
        const char *stop;
    };
    const Case cases[] = {
        {{QStringLiteral("--instructions"), QStringLiteral("1000")}, "instructions"},
        {{QStringLiteral("--cycles"), QStringLiteral("123456")}, "cycles"},
        {{QStringLiteral("--cycles"), QStringLiteral("5000000"), QStringLiteral("--instructions"), QStringLiteral("77")}, "instructions"},
    };
    for (const Case &c : cases) {
        const Outcome outcome = runWith(c.arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QLatin1String(c.stop));
        const qlonglong cycles = line(outcome.report, QStringLiteral("cycles")).toLongLong();
        const qlonglong instructions = line(outcome.report, QStringLiteral("instructions")).toLongLong();
        if (QLatin1String(c.stop) == QLatin1String("instructions")) {
            // Instruction counts are met exactly. The expected number is taken from the last
            // argument, so a row that stops on "instructions" has to put that count at its end.
            EXPECT_EQ(instructions, c.arguments.last().toLongLong());
        } else {
            // The instruction that reaches the count completes: at most one
            // instruction's cycles (20 at most on the 6809) beyond it.
            EXPECT_GE(cycles, 123456);
            EXPECT_LT(cycles, 123456 + 20);
        }
    }
}

// --until-pc stops with the PC at the given address, before the instruction there runs. That is
// why the registers are still those the loop left: 2A plus five times 1 is 2F, B has counted down
// to 00, and X keeps its loaded value.
TEST_F(RunnerFiles, S19ProgramRunsToUntilPcWithItsRegisters)
{
    const QString program = assembleToS19("sum.s19", sumSource);
    const Outcome outcome = runWith({QStringLiteral("--load"), program, QStringLiteral("--keys"), QStringLiteral("Cnt"),
                                     QStringLiteral("--until-pc"), QStringLiteral("010C")});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    // Cnt ran it from the file's start address: five passes of the loop.
    const QString registers = line(outcome.report, QStringLiteral("registers"));
    // The comma after each value belongs to the search, so that a value is compared to its end and
    // a longer one starting with the same digits does not match.
    for (const char *expected : {"PC=010C,", "A=2F,", "B=00,", "X=1234,"})
        EXPECT_TRUE(registers.contains(QLatin1String(expected))) << expected << " in " << registers.toStdString();
}

// Outputs never replace inputs: a trace or a recording named like one of
// the run's files is refused before anything is written.
TEST_F(RunnerFiles, OutputsOverTheInputsAreRefused)
{
    const QString program = assembleToS19("prog.s19", " ORG $0100\nSTART SWI\n END START\n");
    const QString keys = write("keys.txt", "Cnt\n");
    QFile original(program);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Kept to compare with after each refusal: the message alone would not show whether the
    // program file had already been truncated when the clash was found.
    const QByteArray before = original.readAll();
    original.close();
    // A second name for the same file. The row using it is refused only if the check looks at
    // which file is meant; comparing the path strings would let it through.
    ASSERT_TRUE(QFile::link(program, path("link.s19")));
    struct Case
    {
        QStringList arguments;
        QString message;
    };
    // An empty message marks the row that has to be accepted. It must stay last, because it leaves
    // out.txt behind, and the check after the loop needs that file to exist. The two spellings
    // "out.txt" and "./out.txt" name the same file there too.
    const Case cases[] = {
        {{QStringLiteral("--load"), program, QStringLiteral("--trace"), program},
         QStringLiteral("--trace %1: is the file of --load %1; it would be overwritten").arg(program)},
        {{QStringLiteral("--load"), program, QStringLiteral("--record"), path("link.s19")},
         QStringLiteral("is the file of --load")},
        {{QStringLiteral("--keys-file"), keys, QStringLiteral("--record"), keys}, QStringLiteral("is the file of --keys-file")},
        {{QStringLiteral("--trace"), path("out.txt"), QStringLiteral("--record"), path("./out.txt"),
          QStringLiteral("--cycles"), QStringLiteral("10")},
         QString()},  // not there yet: nothing to clash with until it is written
    };
    for (const Case &c : cases) {
        const Outcome outcome = runWith(c.arguments);
        if (c.message.isEmpty()) {
            EXPECT_EQ(outcome.status, 0) << outcome.error.toStdString();
            continue;
        }
        EXPECT_EQ(outcome.status, CRunner::exitRefused);
        EXPECT_TRUE(outcome.error.contains(c.message)) << outcome.error.toStdString();
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), before);
        // Closed again so that the next round can open the same QFile object, since open fails on
        // one that is already open; opening it anew also starts the reading from the beginning.
        original.close();
    }
    // Once the trace exists, naming it again for the recording is refused.
    const Outcome twice = runWith({QStringLiteral("--trace"), path("out.txt"), QStringLiteral("--record"),
                                   path("./out.txt"), QStringLiteral("--cycles"), QStringLiteral("10")});
    EXPECT_EQ(twice.status, CRunner::exitRefused);
    EXPECT_TRUE(twice.error.contains(QStringLiteral("is also the file of --trace"))) << twice.error.toStdString();
}

// A recording onto a link goes through it: the link stays a link.
TEST_F(RunnerFiles, RecordingIsWrittenThroughALink)
{
    // The old content serves as a marker: if the recording went to a new file in place of the
    // link, real.txt would still begin with "old".
    const QString real = write("real.txt", "old");
    ASSERT_TRUE(QFile::link(real, path("tape.txt")));
    // The script enters two bytes at 0200 and saves 0200-0201 with P. The run ends when the
    // display shows "600D --", and the cassette output up to then is what gets recorded.
    const Outcome save = runWith({QStringLiteral("--keys"), QStringLiteral("0200: DE AD\nP 0200 inc 0201 P"),
                                  QStringLiteral("--until-display"), QStringLiteral("600D --"),
                                  QStringLiteral("--record"), path("tape.txt")});
    ASSERT_EQ(save.status, 0) << save.error.toStdString();
    // Both halves are needed: the name must still be a link, and the file behind it must hold the
    // recording. Replacing the link by a plain file would fail the first check, leaving the target
    // untouched the second.
    EXPECT_TRUE(QFileInfo(path("tape.txt")).isSymLink());
    QFile tape(real);
    ASSERT_TRUE(tape.open(QIODevice::ReadOnly));
    EXPECT_TRUE(tape.readAll().startsWith("0000 1\n"));
}

// Inputs that are not text, or endless, are refused at once with the reason;
// a pipe that never delivers ends the run at its time limit, as a timeout.
TEST_F(RunnerFiles, EndlessAndBinaryInputsAreRefusedWithinTheirLimit)
{
    const QString nul = write("nul.keys", QByteArray("0100: 86 2A\n\0Go 0100 Go\n", 25));
    const struct
    {
        QStringList arguments;
        const char *message;
    } cases[] = {
        {{QStringLiteral("--keys-file"), nul, QStringLiteral("--until-keys-done")},
         "--keys-file %1: not a text file: NUL byte at line 2"},
        {{QStringLiteral("--keys-file"), QStringLiteral("/dev/zero")}, "not a text file: NUL byte at line 1"},
        {{QStringLiteral("--tape"), QStringLiteral("/dev/zero")}, "--tape /dev/zero: not a text file"},
        {{QStringLiteral("--load"), QStringLiteral("/dev/zero@0100")}, "--load /dev/zero: file too large"},
    };
    for (const auto &c : cases) {
        const Outcome outcome = runWith(c.arguments);
        EXPECT_EQ(outcome.status, CRunner::exitRefused);
        EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(c.message).arg(nul))) << outcome.error.toStdString();
    }

    // mkfifo takes the name as the file system's bytes, so the QString is encoded first.
    const QByteArray fifo = QFile::encodeName(path("keys.fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // Nothing ever opens the pipe for writing, so the key script never arrives. The 0.3 seconds
    // must cover the reading of inputs as well as the running of the program, or this call would
    // not return.
    const Outcome waiting = runWith({QStringLiteral("--keys-file"), path("keys.fifo"), QStringLiteral("--timeout"),
                                     QStringLiteral("0.3")});
    // runWith leaves before there is a report in this case, so the reason is looked for in the
    // error and not in a "stop" line.
    EXPECT_EQ(waiting.status, 1);
    EXPECT_TRUE(waiting.error.contains(QStringLiteral("still waiting for data at the time limit")))
        << waiting.error.toStdString();
}

// What an S-record tool writes when it is given no start address: no end
// record. The program loads; Cnt has no start to run.
TEST_F(RunnerFiles, SRecordsWithoutAnEndRecordLoad)
{
    // The first record puts 86 2A 3F at 0100. Its checksum is the complement of the sum of the
    // other bytes: 06+01+00+86+2A+3F = F6, giving 09. The S5 record only counts the data records,
    // one here, and gives no start address.
    const QString program = write("tool.s19", "S1060100862A3F09\nS5030001FB\n");
    const Outcome outcome = runWith({QStringLiteral("--load"), program, QStringLiteral("--cycles"), QStringLiteral("1000"),
                                     QStringLiteral("--dump"), QStringLiteral("0100-0102")});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    // The newline in front ties the text to the start of a report line, so the bytes have to be
    // those of the dump row for 0100.
    EXPECT_TRUE(outcome.report.contains(QStringLiteral("\n0100: 86 2A 3F\n"))) << outcome.report.toStdString();
}

// Here the program comes in through the keypad and not from a file: two digits make a byte and inc
// goes on to the next address, which gives 86 2A C6 07 3F, that is LDA #$2A, LDB #$07, SWI. The
// two --keys scripts are played one after the other, so Go comes when the bytes are in place.
TEST(Runner, KeysEnterAProgramWithMemAndRunItWithGoToItsSwi)
{
    const Outcome outcome = runWith({QStringLiteral("--keys"), QStringLiteral("Mem 0100 8 6 inc 2 A inc C 6 inc 0 7 inc 3 F inc"),
                                     QStringLiteral("--keys"), QStringLiteral("Go 0100 Go"), QStringLiteral("--until-keys-done"),
                                     QStringLiteral("--dump"), QStringLiteral("0100-0104")});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    // The SWI at 0104 returns to the monitor, which then looks for a key that the scripts no
    // longer have. That is the moment the condition waits for, later than the reading of the last
    // key.
    EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QStringLiteral("until-keys-done"));
    EXPECT_TRUE(outcome.report.contains(QStringLiteral("\n0100: 86 2A C6 07 3F\n"))) << outcome.report.toStdString();
    // Back in the monitor after the SWI: its stop display shows the PC after
    // the SWI, and the saved A and B are the program's.
    EXPECT_EQ(line(outcome.report, QStringLiteral("display")), QStringLiteral("0105 00"));
}

// The two bytes entered are 20 FE, a BRA to itself at 0100, so the PC reads 0100 wherever the time
// limit happens to cut in.
TEST(Runner, KeysDoneWaitsForTheMachineToLookForAKeyAgain)
{
    // A program that never returns to the monitor: the keys are all read,
    // but the monitor never waits for another.
    const Outcome outcome = runWith({QStringLiteral("--keys"), QStringLiteral("Mem 0100 2 0 inc F E inc Go 0100 Go"),
                                     QStringLiteral("--until-keys-done"), QStringLiteral("--timeout"), QStringLiteral("0.2")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QStringLiteral("timeout"));
    EXPECT_TRUE(line(outcome.report, QStringLiteral("registers")).startsWith(QStringLiteral("PC=0100")));
}

// Text and JSON are two views of one run, so most values are compared with each other and not with
// fixed numbers; cycle counts can then change without touching the test.
TEST_F(RunnerFiles, JsonParsesBackToTheSameState)
{
    const Outcome outcome = runWith({QStringLiteral("--keys"), QStringLiteral("0100: 12 34\nReg inc 4 2"),
                                     QStringLiteral("--until-keys-done"), QStringLiteral("--dump"), QStringLiteral("0100-0101"),
                                     QStringLiteral("--dump"), QStringLiteral("07FA-07FF"), QStringLiteral("--json")});
    ASSERT_EQ(outcome.status, 0);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(outcome.json, &parseError);
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << outcome.json.toStdString();
    const QJsonObject state = document.object();
    EXPECT_EQ(state.value(QStringLiteral("display")).toString(), line(outcome.report, QStringLiteral("display")));
    EXPECT_EQ(state.value(QStringLiteral("stop")).toString(), QStringLiteral("until-keys-done"));
    // JSON numbers are read back as doubles, which hold whole numbers exactly up to 2^53, so
    // casting back to an integer loses nothing for a run of this length.
    EXPECT_EQ(qint64(state.value(QStringLiteral("cycles")).toDouble()), line(outcome.report, QStringLiteral("cycles")).toLongLong());
    EXPECT_EQ(qint64(state.value(QStringLiteral("instructions")).toDouble()),
              line(outcome.report, QStringLiteral("instructions")).toLongLong());
    const QJsonObject registers = state.value(QStringLiteral("registers")).toObject();
    const QString registerLine = line(outcome.report, QStringLiteral("registers"));
    // The JSON holds the registers as strings with the same digits as the text, so name and value
    // can be put together and searched for in the registers line.
    for (const char *name : {"PC", "A", "B", "CC", "DP", "X", "Y", "U", "S"})
        EXPECT_TRUE(registerLine.contains(QStringLiteral("%1=%2").arg(QLatin1String(name), registers.value(QLatin1String(name)).toString())))
            << name;
    const QJsonArray dumps = state.value(QStringLiteral("dumps")).toArray();
    // An ASSERT, because the lines below index both dumps. They come in the order of the --dump
    // options, and both ends are included: 07FA-07FF is 6 bytes.
    ASSERT_EQ(dumps.size(), 2);
    EXPECT_EQ(dumps[0].toObject().value(QStringLiteral("start")).toString(), QStringLiteral("0100"));
    EXPECT_EQ(dumps[0].toObject().value(QStringLiteral("bytes")).toArray(), QJsonArray({QStringLiteral("12"), QStringLiteral("34")}));
    EXPECT_EQ(dumps[1].toObject().value(QStringLiteral("bytes")).toArray().size(), 6);
    // Reg and inc bring the display to register A, and the keys 4 and 2 replace its value, so the
    // whole key script has been taken by the time the run stops.
    EXPECT_EQ(state.value(QStringLiteral("display")).toString(), QStringLiteral("---A 42"));
}

// The two runs share nothing but the tape file. Each runWith call builds its own CRunner, so the
// bytes in the second run's memory can only have come from the tape.
TEST_F(RunnerFiles, TapeRoundTripThroughTwoRuns)
{
    // First run: the bytes keyed in and saved with P, the cassette recorded.
    const QString tape = path("tape.txt");
    const Outcome save = runWith({QStringLiteral("--keys"), QStringLiteral("0200: DE AD BE EF 01 02\nP 0200 inc 0205 P"),
                                  QStringLiteral("--until-display"), QStringLiteral("600D --"),
                                  QStringLiteral("--record"), tape});
    // The second run needs this one to have worked, so the test ends here if it did not; both the
    // error and the report are printed, as the run may have been refused or may have timed out.
    ASSERT_EQ(save.status, 0) << save.error.toStdString() << save.report.toStdString();
    ASSERT_TRUE(QFile::exists(tape));
    // Second run, a fresh board: L, then the tape; the bytes come back.
    const Outcome load = runWith({QStringLiteral("--keys"), QStringLiteral("L"), QStringLiteral("--tape"), tape,
                                  QStringLiteral("--tape-at"), QStringLiteral("100000"),
                                  QStringLiteral("--until-display"), QStringLiteral("600D --"),
                                  QStringLiteral("--dump"), QStringLiteral("0200-0205"),
                                  QStringLiteral("--record"), path("nothing.txt")});
    // "600D --" ends the loading run as it ended the saving run, so status 0 says that the load
    // finished. The tape is held back until cycle 100000, which leaves the L key time to be taken
    // first.
    ASSERT_EQ(load.status, 0) << load.report.toStdString();
    EXPECT_TRUE(load.report.contains(QStringLiteral("\n0200: DE AD BE EF 01 02\n"))) << load.report.toStdString();
    // A recording is only written if the cassette output changed. Naming a file for --record does
    // not create it, so a run that merely loads leaves none behind.
    EXPECT_FALSE(QFile::exists(path("nothing.txt"))) << "the cassette output never changed while loading";
}

// LDA #$01 at 0100 is good and the byte 15 at 0102 is not an instruction, so one valid instruction
// runs before the stop. A raw binary has no address of its own, which is why "@0100" follows the
// file name. The 5 seconds only keep the test from hanging should the stop fail to come.
TEST_F(RunnerFiles, IllegalInstructionStopsWithStatusThree)
{
    const QString program = write("bad.bin", QByteArray::fromHex("8601" "15"));
    const Outcome outcome = runWith({QStringLiteral("--load"), program + QStringLiteral("@0100"),
                                     QStringLiteral("--keys"), QStringLiteral("Go 0100 Go"), QStringLiteral("--timeout"), QStringLiteral("5")});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QStringLiteral("illegal-instruction"));
    EXPECT_TRUE(outcome.illegalLog.startsWith(QStringLiteral("Unsupported/Illegal OpState"))) << outcome.illegalLog.toStdString();
    EXPECT_TRUE(outcome.illegalLog.contains(QStringLiteral("OpState 1 at 0x1"))) << outcome.illegalLog.toStdString();
}

TEST_F(RunnerFiles, TraceWritesTheDebuggerLineForEveryInstruction)
{
    const QString trace = path("trace.txt");
    const Outcome outcome = runWith({QStringLiteral("--instructions"), QStringLiteral("50"), QStringLiteral("--trace"), trace});
    ASSERT_EQ(outcome.status, 0);
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // One line for each instruction, all of the same length: 65 characters of registers, " <" and
    // the newline make 68. The size alone would show a missing, doubled or shortened line.
    EXPECT_EQ(text.size(), 50 * 68);
    // The text ends in a newline, so split gives 51 pieces, the last one empty; index 49 is the
    // fiftieth and last instruction. Its registers equal those of the final report, so a line
    // shows the state after its instruction.
    const QList<QByteArray> lines = text.split('\n');
    EXPECT_TRUE(lines.at(0).startsWith("PC="));
    EXPECT_TRUE(lines.at(0).endsWith(" <"));
    // The last line holds the final registers.
    EXPECT_EQ(QString::fromLatin1(lines.at(49)), line(outcome.report, QStringLiteral("registers")) + QStringLiteral(" <"));
}

TEST_F(RunnerFiles, RamImageIsInPlaceBeforeAnythingRuns)
{
    // 2048 bytes are 0800 hexadecimal, the whole RAM 0000-07FF, so an offset in the image is the
    // address itself.
    QByteArray ram(2048, '\0');
    ram[0x300] = char(0x5A);
    ram[0x7FF] = char(0xA5);
    const QString image = write("ram.bin", ram);
    // With a count of 0 the run stops before the first instruction, so nothing the monitor does
    // can have touched the byte at 0300 when it is dumped.
    const Outcome outcome = runWith({QStringLiteral("--ram"), image, QStringLiteral("--instructions"), QStringLiteral("0"),
                                     QStringLiteral("--dump"), QStringLiteral("0300-0300")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(line(outcome.report, QStringLiteral("instructions")), QStringLiteral("0"));
    EXPECT_TRUE(outcome.report.contains(QStringLiteral("\n0300: 5A\n")));
}

// Every way of writing an address reaches the same one: the number with or
// without a prefix, the program's label from the .sym beside it, a label
// from --symbols, and several --until-pc of which the first met wins.
TEST_F(RunnerFiles, AddressesInEveryFormStopAtTheSamePlace)
{
    const QString program = assembleWithSymbols("sum.s19", sumSource);
    // The two names are kept apart from the program's own: FINISH is another name for 010C, and
    // NEVER is an address that the program does not pass.
    const QString other = write("other.sym", "FINISH EQU $010C\nNEVER EQU $0300\n");
    const QStringList base = {QStringLiteral("--load"), program, QStringLiteral("--keys"), QStringLiteral("Cnt")};
    // The rows with several --until-pc put the address that is reached after one that is not, so a
    // parser keeping just the first address would run on to the time limit. The sixth row also
    // ends with an address that is not reached, which rules out keeping just the last.
    const QStringList rows[] = {
        {QStringLiteral("--until-pc"), QStringLiteral("010C")},
        {QStringLiteral("--until-pc"), QStringLiteral("$010c")},
        {QStringLiteral("--until-pc"), QStringLiteral("0x010C")},
        {QStringLiteral("--until-pc"), QStringLiteral("DONE")},
        {QStringLiteral("--symbols"), other, QStringLiteral("--until-pc"), QStringLiteral("FINISH")},
        {QStringLiteral("--until-pc"), QStringLiteral("0300"), QStringLiteral("--until-pc"), QStringLiteral("DONE"),
         QStringLiteral("--until-pc"), QStringLiteral("0x0400")},
        {QStringLiteral("--symbols"), other, QStringLiteral("--until-pc=NEVER"), QStringLiteral("--until-pc=DONE")},
    };
    for (const QStringList &row : rows) {
        SCOPED_TRACE(row.join(QLatin1Char(' ')).toStdString());
        // The dump range joins a label and a prefixed number, and the report must give both as
        // plain four-digit addresses, "0100-0103", whichever way the stop address was written.
        const Outcome outcome = runWith(base + row + QStringList{QStringLiteral("--dump"), QStringLiteral("START-0x0103")});
        ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
        EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QStringLiteral("until-pc"));
        EXPECT_TRUE(line(outcome.report, QStringLiteral("registers")).startsWith(QStringLiteral("PC=010C, A=2F")))
            << outcome.report.toStdString();
        EXPECT_TRUE(outcome.report.contains(QStringLiteral("dump 0100-0103:\n0100: 86 2A C6 05\n")));
    }
}

// Limits fail the run; stop conditions succeed; a condition met before the
// limit wins, and at the same count the condition wins.
TEST_F(RunnerFiles, LimitsFailWhereStopConditionsSucceed)
{
    // Branches to itself at 0100, so the stop address 0200 in the first row is out of reach and
    // only the limit can end that run.
    const QString looping = assembleToS19("loop.s19", " ORG $0100\nSTART BRA START\n END START\n");
    const QString sum = assembleToS19("sum.s19", sumSource);
    struct Row
    {
        QStringList arguments;
        int status;
        const char *stop;
        const char *limit;
    };
    // The pairs with equal counts settle the tie: 50000 against 50000 is a success, while 60000
    // against 50000 meets the limit first and fails. A --max-instructions of 0 is a real limit
    // that is met before anything runs, not a way to say "no limit".
    const Row rows[] = {
        {{QStringLiteral("--load"), looping, QStringLiteral("--keys"), QStringLiteral("Cnt"), QStringLiteral("--until-pc"),
          QStringLiteral("0200"), QStringLiteral("--max-cycles"), QStringLiteral("2000000")},
         1, "limit", "max-cycles"},
        {{QStringLiteral("--max-instructions"), QStringLiteral("5000")}, 1, "limit", "max-instructions"},
        {{QStringLiteral("--max-instructions"), QStringLiteral("0")}, 1, "limit", "max-instructions"},
        {{QStringLiteral("--cycles"), QStringLiteral("50000"), QStringLiteral("--max-cycles"), QStringLiteral("50000")},
         0, "cycles", nullptr},
        {{QStringLiteral("--instructions"), QStringLiteral("700"), QStringLiteral("--max-instructions"),
          QStringLiteral("700")},
         0, "instructions", nullptr},
        {{QStringLiteral("--cycles"), QStringLiteral("60000"), QStringLiteral("--max-cycles"), QStringLiteral("50000")},
         1, "limit", "max-cycles"},
        {{QStringLiteral("--load"), sum, QStringLiteral("--keys"), QStringLiteral("Cnt"), QStringLiteral("--until-swi"),
          QStringLiteral("--max-cycles"), QStringLiteral("2000000")},
         0, "until-swi", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome outcome = runWith(row.arguments);
        EXPECT_EQ(outcome.status, row.status) << outcome.error.toStdString();
        EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QLatin1String(row.stop));
        // A null row.limit makes an empty QLatin1String, which equals the null string that line
        // gives for a missing entry. So rows without a limit also check that the report has no
        // "limit" line, and the JSON check below works the same way.
        EXPECT_EQ(line(outcome.report, QStringLiteral("limit")), QLatin1String(row.limit));
        const QJsonObject state = QJsonDocument::fromJson(outcome.json).object();
        EXPECT_EQ(state.value(QStringLiteral("limit")).toString(), QLatin1String(row.limit));
        if (row.limit && QLatin1String(row.limit) == QLatin1String("max-cycles")) {
            const qlonglong cycles = line(outcome.report, QStringLiteral("cycles")).toLongLong();
            // The limit is read back from the argument after --max-cycles, so the rows need no
            // column for it. The last instruction is completed, which allows fewer than 20 cycles
            // beyond the limit.
            const qlonglong limit = row.arguments.at(row.arguments.indexOf(QStringLiteral("--max-cycles")) + 1).toLongLong();
            EXPECT_GE(cycles, limit);
            EXPECT_LT(cycles, limit + 20);
        }
    }
}

// --until-swi stops before the program's SWI (SWI2, SWI3): the registers are
// the program's, PC at the SWI. Without it, the monitor takes over and its
// own registers are the processor's.
TEST_F(RunnerFiles, UntilSwiReportsTheProgramsRegisters)
{
    struct Row
    {
        const char *ending;
        const char *pc;
    };
    for (const Row row : {Row{"SWI", "PC=010C"}, Row{"SWI2", "PC=010C"}, Row{"SWI3", "PC=010C"}}) {
        SCOPED_TRACE(row.ending);
        std::string source = sumSource;
        // The 11 characters replaced are "DONE", four blanks and "SWI". The ending goes in at the
        // same place, so the code before it keeps its addresses. SWI2 and SWI3 have a prefix byte,
        // and the PC must still be 010C, the address of that first byte.
        source.replace(source.find("DONE    SWI"), 11, std::string("DONE    ") + row.ending);
        const QString program = assembleToS19("prog.s19", source);
        const Outcome outcome = runWith({QStringLiteral("--load"), program, QStringLiteral("--keys"), QStringLiteral("Cnt"),
                                         QStringLiteral("--until-swi"), QStringLiteral("--json")});
        ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
        EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QStringLiteral("until-swi"));
        const QString registers = line(outcome.report, QStringLiteral("registers"));
        EXPECT_TRUE(registers.startsWith(QLatin1String(row.pc) + QStringLiteral(", A=2F, B=00"))) << registers.toStdString();
        EXPECT_TRUE(registers.contains(QStringLiteral("X=1234"))) << registers.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(outcome.json).object();
        EXPECT_EQ(json.value(QStringLiteral("registers")).toObject().value(QStringLiteral("A")).toString(),
                  QStringLiteral("2F"));
    }
}

// An illegal opcode: its address and opcode in the report and the JSON, and
// the registers as they were there, not after the restart.
TEST_F(RunnerFiles, IllegalInstructionGivesItsAddressAndOpcode)
{
    struct Row
    {
        const char *bytes; // at 0100, run with Go
        const char *address;
        const char *opcode;
        const char *registers;
    };
    // Each byte string is split between the good instruction and the illegal one. In the first row
    // 86 01 takes 0100-0101, which puts 15 at 0102. In the last, 12 is a one-byte NOP, so the bad
    // opcode is at 0101 and A is still 00. After a prefix, 10 or 11, both bytes are reported, with
    // the address of the prefix.
    const Row rows[] = {
        {"8601" "15", "0102", "15", "PC=0102, A=01"},
        {"8677" "1000", "0102", "10 00", "PC=0102, A=77"},
        {"12" "11FF", "0101", "11 FF", "PC=0101, A=00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bytes);
        const QString program = write("bad.bin", QByteArray::fromHex(row.bytes));
        const Outcome outcome = runWith({QStringLiteral("--load"), program + QStringLiteral("@0100"), QStringLiteral("--keys"),
                                         QStringLiteral("Go 0100 Go"), QStringLiteral("--timeout"), QStringLiteral("5")});
        EXPECT_EQ(outcome.status, 3);
        EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QStringLiteral("illegal-instruction"));
        EXPECT_EQ(line(outcome.report, QStringLiteral("illegal-instruction")),
                  QStringLiteral("%1 (opcode %2)").arg(QLatin1String(row.address), QLatin1String(row.opcode)));
        EXPECT_TRUE(line(outcome.report, QStringLiteral("registers")).startsWith(QLatin1String(row.registers)))
            << outcome.report.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(outcome.json).object();
        const QJsonObject illegal = json.value(QStringLiteral("illegal_instruction")).toObject();
        EXPECT_EQ(illegal.value(QStringLiteral("address")).toString(), QLatin1String(row.address));
        EXPECT_EQ(illegal.value(QStringLiteral("opcode")).toString(), QLatin1String(row.opcode));
        // The PC in the JSON has to agree with the reported address, so the registers shown are
        // those from before the illegal opcode was taken up.
        EXPECT_EQ(json.value(QStringLiteral("registers")).toObject().value(QStringLiteral("PC")).toString(),
                  QLatin1String(row.address));
    }
}

// Inputs without files: bytes, start registers and the RAM's fill.
TEST_F(RunnerFiles, SetRegFillPrepareTheRun)
{
    // Adds the two bytes at X and stores the sum after them.
    const QString program = assembleWithSymbols("add.s19", "        ORG $0100\n"
                                                           "START   LDA ,X\n"
                                                           "        ADDA 1,X\n"
                                                           "        STA 2,X\n"
                                                           "        SWI\n"
                                                           "DATA    RMB 4\n"
                                                           "        END START\n");
    struct Row
    {
        QStringList arguments;
        const char *dump; // 0040-0043
        const char *registers;
    };
    // X points to the two bytes and the sum goes after them: 12 + 34 = 46 in 0042. The byte at
    // 0043 is not written and so shows the fill, 00 or 5A. With --fill alone both operands are 5A,
    // giving B4. In the DATA row the program works on its own bytes behind the SWI, so 0040-0043
    // stays zero. Starting at 0102 skips the LDA, so 00 + 34 = 34.
    const Row rows[] = {
        {{QStringLiteral("--set"), QStringLiteral("0040=12,34"), QStringLiteral("--reg"), QStringLiteral("X=0040")},
         "0040: 12 34 46 00", "PC=0106, A=46"},
        {{QStringLiteral("--set"), QStringLiteral("$40=$12 0x34"), QStringLiteral("--reg"), QStringLiteral("x=$40"),
          QStringLiteral("--fill"), QStringLiteral("5A")},
         "0040: 12 34 46 5A", "PC=0106, A=46"},
        {{QStringLiteral("--fill"), QStringLiteral("0x5A"), QStringLiteral("--reg"), QStringLiteral("X=0040"),
          QStringLiteral("--reg"), QStringLiteral("B=7F")},
         "0040: 5A 5A B4 5A", "PC=0106, A=B4, B=7F"},
        // A label as the address, and the start moved by --reg PC.
        {{QStringLiteral("--set"), QStringLiteral("DATA=01,02"), QStringLiteral("--reg"), QStringLiteral("X=DATA")},
         "0040: 00 00 00 00", "PC=0106, A=03"},
        // The start moved by --reg PC: past the first instruction, A is 0.
        {{QStringLiteral("--set"), QStringLiteral("0040=12,34"), QStringLiteral("--reg"), QStringLiteral("X=0040"),
          QStringLiteral("--reg"), QStringLiteral("PC=0102")},
         "0040: 12 34 34 00", "PC=0106, A=34"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        // The row's arguments come after the common ones, --set, --reg and --fill behind --load
        // and --keys. They still take effect before Cnt starts the program.
        const Outcome outcome = runWith(QStringList{QStringLiteral("--load"), program, QStringLiteral("--keys"),
                                                    QStringLiteral("Cnt"), QStringLiteral("--until-swi"),
                                                    QStringLiteral("--dump"), QStringLiteral("0040-0043")}
                                        + row.arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.report.contains(QLatin1String(row.dump) + QLatin1Char('\n'))) << outcome.report.toStdString();
        EXPECT_TRUE(line(outcome.report, QStringLiteral("registers")).startsWith(QLatin1String(row.registers)))
            << outcome.report.toStdString();
    }
    // Without --fill the RAM starts zeroed.
    const Outcome plain = runWith({QStringLiteral("--instructions"), QStringLiteral("0"), QStringLiteral("--dump"),
                                   QStringLiteral("0000-0003")});
    EXPECT_TRUE(plain.report.contains(QStringLiteral("0000: 00 00 00 00\n")));
}

// A data file loaded after the program does not move its start, and says so.
TEST_F(RunnerFiles, ALaterFilesStartAddressIsNotTaken)
{
    const QString program = assembleToS19("sum.s19", sumSource);
    // Three files with end records: the program starts at 0100, this one names 0000 and the next
    // one 0100 again. Only the differing address is worth a note.
    const QString data = write("data.s19", "S1050200ABCD80\nS9030000FC\n");
    const QString same = write("same.s19", "S1050300ABCD7F\nS9030100FB\n");
    // Uses the parser and the runner directly instead of runWith, because notes is not among the
    // things an Outcome carries. The order is the same: parse, then prepare, then run.
    RunOptions options;
    QString error;
    ASSERT_TRUE(runoptions::parse({QStringLiteral("--load"), program, QStringLiteral("--load"), data, QStringLiteral("--load"),
                                   same, QStringLiteral("--keys"), QStringLiteral("Cnt"), QStringLiteral("--until-swi"),
                                   QStringLiteral("--dump"), QStringLiteral("0200-0201")},
                                  &options, &error));
    CRunner runner(options);
    ASSERT_TRUE(runner.prepare(&error)) << error.toStdString();
    // An ASSERT, since the next check reads the first note. One note for two later files means
    // that the file repeating 0100 was passed over.
    ASSERT_EQ(runner.notes().size(), 1) << "the same start again is no news";
    EXPECT_EQ(runner.notes().at(0),
              QStringLiteral("--load %1: its start address 0000 is not taken; the program starts at 0100, from %2 "
                             "(give --reg PC=0000 to start there)")
                  .arg(data, program));
    runner.run();
    // Status 0 together with PC=010C shows that Cnt began at 0100: from 0000, the address in the
    // second file, the program would not have been entered at its start.
    EXPECT_EQ(runner.exitStatus(), 0);
    EXPECT_TRUE(runner.textReport().contains(QStringLiteral("registers: PC=010C, A=2F")));
    EXPECT_TRUE(runner.textReport().contains(QStringLiteral("0200: AB CD\n")));
}

// The monitor waiting for a key ends --until-keys-done; a program that scans
// the keypad itself does not, however often it reads it.
TEST_F(RunnerFiles, KeysDoneIsTheMonitorWaitingNotAProgramScanning)
{
    // Selects keypad row 0 and reads it, COUNT times, then SWI.
    const char *scan = "        ORG $0100\n"
                       "START   LDX #COUNT\n"
                       "SCAN    CLR $A005\n"
                       "        LDA $A004\n"
                       "        LEAX -1,X\n"
                       "        BNE SCAN\n"
                       "        SWI\n"
                       "        END START\n";
    struct Row
    {
        const char *loop; // BRA: for ever
        const char *stop;
        const char *pcStart; // of the registers line
    };
    // With BRA the program scans without end and the PC stays in its code at 01xx until the
    // timeout. With BNE it leaves after 500 scans, and the SWI hands over to the monitor, whose
    // wait for a key ends the run with the PC at an address starting with E.
    for (const Row row : {Row{"BRA", "timeout", "PC=01"}, Row{"BNE", "until-keys-done", "PC=E"}}) {
        SCOPED_TRACE(row.loop);
        std::string source = scan;
        // COUNT is a placeholder in the text and not a symbol. It has to be replaced before
        // assembling, as nothing in the source defines it.
        source.replace(source.find("COUNT"), 5, "500");
        source.replace(source.find("BNE"), 3, row.loop);
        const QString program = assembleToS19("scan.s19", source);
        const Outcome outcome = runWith({QStringLiteral("--load"), program, QStringLiteral("--keys"), QStringLiteral("Cnt"),
                                         QStringLiteral("--until-keys-done"), QStringLiteral("--timeout"),
                                         QStringLiteral("0.3")});
        EXPECT_EQ(line(outcome.report, QStringLiteral("stop")), QLatin1String(row.stop));
        EXPECT_TRUE(line(outcome.report, QStringLiteral("registers")).startsWith(QLatin1String(row.pcStart)))
            << outcome.report.toStdString();
    }
}

// Digits no program has written are dark, in the text and in the JSON, and
// the JSON gives the latches the program wrote.
TEST(Runner, UnwrittenDigitsAreDarkAndTheLatchesAreInTheJson)
{
    // At a count of 0 nothing has run, so the display has its initial state. The text is seven
    // blanks, six digits and the gap after the fourth, while the JSON has six entries because the
    // gap is not a digit.
    const Outcome before = runWith({QStringLiteral("--instructions"), QStringLiteral("0")});
    EXPECT_EQ(line(before.report, QStringLiteral("display")), QStringLiteral("       "));
    const QJsonArray dark = QJsonDocument::fromJson(before.json).object().value(QStringLiteral("segments")).toArray();
    ASSERT_EQ(dark.size(), 6);
    // Null says that a digit was never written, which is different from a digit written with all
    // its segments off; that one would have a latch value.
    for (const QJsonValue &digit : dark)
        EXPECT_TRUE(digit.isNull());

    const Outcome signOn = runWith({QStringLiteral("--until-display"), QStringLiteral("6809 uP")});
    const QJsonArray lit = QJsonDocument::fromJson(signOn.json).object().value(QStringLiteral("segments")).toArray();
    ASSERT_EQ(lit.size(), 6);
    // 6 is a c d e f g lit: every bit but b (0x02) low, bit 7 set.
    EXPECT_EQ(lit[0].toString(), QStringLiteral("82"));
    // The gap does not count in the array, so index 4 is the fifth digit, the u. AB leaves bits 2,
    // 4 and 6 low, one for each of the three lit segments.
    EXPECT_EQ(lit[4].toString(), QStringLiteral("AB")); // u: c d e
}

// Every character of the shape alphabet may be waited for.
TEST(Runner, UntilDisplayTakesTheWholeAlphabet)
{
    QString alphabet;
    // The alphabet is built from the font table, so a character added there is tested without a
    // change here. The question mark is not taken from the table and is added by hand.
    for (int i = 0; i < shapeAlphabetSize; ++i)
        alphabet += QLatin1Char(shapeAlphabet[i].character);
    alphabet += QLatin1Char('?');
    for (const QChar c : alphabet) {
        // Four characters, the gap and two more make the seven that --until-display needs. Each
        // character thus stands in all six digit places, and the result must equal the input, as
        // these are already the display's own spellings.
        const QString text = QString(4, c) + QLatin1Char(' ') + QString(2, c);
        QString normalised, reason;
        EXPECT_TRUE(runoptions::normaliseDisplayText(text, &normalised, &reason)) << reason.toStdString();
        EXPECT_EQ(normalised, text);
    }
    QString normalised, reason;
    // H and h are different shapes, so each is kept as typed. E and L are drawn only as capitals
    // and O only small, so "hell O " becomes "hELL o ".
    ASSERT_TRUE(runoptions::normaliseDisplayText(QStringLiteral("HELL o "), &normalised, &reason));
    EXPECT_EQ(normalised, QStringLiteral("HELL o "));
    ASSERT_TRUE(runoptions::normaliseDisplayText(QStringLiteral("hell O "), &normalised, &reason));
    EXPECT_EQ(normalised, QStringLiteral("hELL o "));
}

// The loaders' reasons reach the command line in English.
TEST_F(RunnerFiles, LoaderReasonsAreInEnglish)
{
    struct Row
    {
        const char *name;
        const char *content;
        const char *reason;
    };
    // Each row breaks one rule and is otherwise well formed, so that the intended check is the one
    // that answers. The record at 0900 has a right checksum (sum FE, complement 01) and fails for
    // its address alone. In the short HEX line the 86 is taken as the checksum, which leaves 00
    // data bytes of the 03 announced.
    const Row rows[] = {
        {"sum.s19", "S1060100862A3F0A\n", "line 1: checksum 09 expected, 0A read"},
        {"odd.s19", "S1060100862A3F0\n", "line 1: odd number of hexadecimal digits (13)"},
        {"rom.s19", "S106E000862A3F\x08\n", "not a text file: control byte 0x08 at line 1"},
        {"high.s19", "S1060900862A3F01\n", "line 1: data at 0900-0902 outside the RAM (0000-07FF)"},
        {"twice.s19", "S1060100862A3F09\nS1060100862A3F09\n", "line 2: the byte at 0100 is already given on line 1"},
        {"empty.s19", "", "the file is empty"},
        {"words.s19", "hello\n", "line 1: neither S-records nor Intel HEX"},
        {"short.hex", ":0301000086\n", "length 03 announced, 00 data bytes read"},
        {"noend.hex", ":03010000862A3F0D\n", "incomplete file: no end record (type 01)"},
        {"type.s19", "S4030000FC\n", "line 1: unknown record type S4"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = write(row.name, row.content);
        const Outcome outcome = runWith({QStringLiteral("--load"), file});
        EXPECT_EQ(outcome.status, 2);
        // Only the end of the message is compared, as it starts with the option and a path in the
        // temporary directory.
        EXPECT_TRUE(outcome.error.endsWith(QString::fromUtf8(row.reason))) << outcome.error.toStdString();
    }
    // A binary that does not fit, and a bad symbol file beside a program.
    const Outcome big = runWith({QStringLiteral("--load"), write("big.bin", QByteArray(16, 'x')) + QStringLiteral("@07F8")});
    EXPECT_TRUE(big.error.endsWith(QStringLiteral("16 bytes from 07F8 run past the end of the RAM (07FF)")))
        << big.error.toStdString();
    const QString program = assembleToS19("labels.s19", sumSource);
    // No --symbols is given: the file is read because it has the program's name and lies beside
    // it. A mistake in it refuses the whole run, and the message names both files, since the
    // command line mentions only the program.
    write("labels.sym", "START EQU $0100\nDONE EQ $010C\n");
    const Outcome symbols = runWith({QStringLiteral("--load"), program});
    EXPECT_EQ(symbols.error, QStringLiteral("--load %1: %2: line 2: \"EQU\" expected after \"DONE\"")
                                 .arg(program, path("labels.sym")));
}

} // namespace

// Going back N instructions after the stop reports the very state a run
// stopped N instructions earlier reports: keys typed and paced by the
// machine, a tape playing, NMI and Rst from the script on the way.
TEST_F(RunnerFiles, RewindReportsTheStateOfTheShorterRun)
{
    const QString tape = write("tape.txt", "0000 1\n0150 0\n0150 1\n0300 0\n0150 1\n0150 0\n0300 1\n0150 0\n");
    // Both runs of a case get exactly these arguments. The tape starts at cycle 150000, so it
    // comes into the longer runs while keys are being fed, and the dump covers all 2048 bytes of
    // the RAM.
    const QStringList common = {QStringLiteral("--keys"), QStringLiteral("Mem 0100 8 6 inc 2 A inc Nmi Reg inc Rst 5 5"),
                                QStringLiteral("--tape"), tape, QStringLiteral("--tape-at"), QStringLiteral("150000"),
                                QStringLiteral("--dump"), QStringLiteral("0000-07FF")};
    struct Case
    {
        int64_t total;
        int64_t back;
    };
    // The cases go from a single instruction to nearly the whole run: 300000 back 299999 must
    // equal a run of 1 instruction, and 120000 back 4096 one of 115904.
    for (const Case c : {Case{200000, 1}, Case{200000, 60000}, Case{300000, 299999}, Case{120000, 4096}}) {
        SCOPED_TRACE(c.back);
        const Outcome rewound = runWith(common + QStringList{QStringLiteral("--instructions"), QString::number(c.total),
                                                             QStringLiteral("--rewind"), QString::number(c.back)});
        const Outcome shorter =
            runWith(common + QStringList{QStringLiteral("--instructions"), QString::number(c.total - c.back)});
        ASSERT_EQ(rewound.status, 0) << rewound.error.toStdString();
        EXPECT_EQ(line(rewound.report, QStringLiteral("rewound")), QString::number(c.back));
        for (const char *key : {"display", "registers", "cycles", "instructions"})
            EXPECT_EQ(line(rewound.report, QLatin1String(key)), line(shorter.report, QLatin1String(key))) << key;
        const QString dump = QStringLiteral("dump 0000-07FF:");
        // The reports as a whole differ, at least in the "rewound" line, so the texts are compared
        // from the dump's heading to the end. That takes in every RAM byte.
        EXPECT_EQ(rewound.report.mid(rewound.report.indexOf(dump)), shorter.report.mid(shorter.report.indexOf(dump)));
        // Searched for in the raw text, which relies on the JSON being written without blanks. The
        // cast picks the 64-bit overload of number, whichever type int64_t stands for.
        EXPECT_TRUE(rewound.json.contains("\"rewound\":" + QByteArray::number(static_cast<qlonglong>(c.back))));
    }
}

// More than the history holds: as far back as it goes, and said so.
TEST(Runner, RewindFurtherThanTheHistoryStopsAtItsStart)
{
    // Only 1000 instructions have run, so going back 5000 ends at the start, with the instruction
    // and cycle counts at 0. The "rewound" line gives the 1000 steps really taken, and asking for
    // too many is not an error.
    const Outcome outcome = runWith({QStringLiteral("--instructions"), QStringLiteral("1000"), QStringLiteral("--rewind"),
                                     QStringLiteral("5000")});
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(line(outcome.report, QStringLiteral("rewound")), QStringLiteral("1000"));
    EXPECT_EQ(line(outcome.report, QStringLiteral("instructions")), QStringLiteral("0"));
    EXPECT_EQ(line(outcome.report, QStringLiteral("cycles")), QStringLiteral("0"));
}
