// The one reader of outside files: its limit holds for every kind of file
// (regular, device, pipe), and a text reader refuses what is not text.
#include "boundedfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using boundedfile::Options;
using boundedfile::Status;

class BoundedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tarra_bounded_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        for (const auto &name : made)
            std::remove(name.c_str());
        rmdir(folder.c_str());
    }
    std::string write(const std::string &name, const std::string &bytes)
    {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        made.push_back(path);
        return path;
    }
    std::string folder;
    std::vector<std::string> made;
};

Options limited(std::size_t limit, bool text = false)
{
    Options options;
    options.limit = limit;
    options.text = text;
    return options;
}

TEST_F(BoundedFileTest, ReadsAFileUpToItsLimitAndRefusesOneByteMore)
{
    std::string content;
    const auto exact = boundedfile::read(write("exact", std::string(100, 'x')), content, limited(100));
    EXPECT_TRUE(exact.ok());
    EXPECT_EQ(content, std::string(100, 'x'));

    const auto over = boundedfile::read(write("over", std::string(101, 'x')), content, limited(100));
    EXPECT_EQ(over.status, Status::TooLarge);
    EXPECT_EQ(over.size, 101u);
    EXPECT_TRUE(content.empty());
    EXPECT_EQ(boundedfile::describeEnglish(over), "file too large (101 bytes; 100 bytes at most)");
}

TEST_F(BoundedFileTest, AnEndlessDeviceStopsOneBytePastTheLimit)
{
    std::vector<std::uint8_t> content;
    const auto zero = boundedfile::read("/dev/zero", content, limited(4096));
    EXPECT_EQ(zero.status, Status::TooLarge);
    EXPECT_EQ(zero.size, 0u);  // a device has no size to tell
    EXPECT_EQ(boundedfile::describeEnglish(zero), "file too large (more than 4 KiB)");
    EXPECT_EQ(boundedfile::describeFrench(zero), "fichier trop grand (plus de 4\u00a0Kio)");

    // As text, the first block already shows it is no text file.
    std::string text;
    const auto asText = boundedfile::read("/dev/zero", text, Options{boundedfile::sizeLimit, true});
    EXPECT_EQ(asText.status, Status::NotText);
    EXPECT_EQ(asText.offset, 0u);
    EXPECT_EQ(boundedfile::describeFrench(asText), "pas un fichier texte : octet nul à la ligne 1");
}

TEST_F(BoundedFileTest, TextRuleNamesTheFirstOffendingByteAndItsLine)
{
    struct Case
    {
        std::string bytes;
        Status status;
        std::uint64_t line;
        std::uint8_t byte;
        const char *english;
    };
    const Case cases[] = {
        {"0100: 86 2A\n", Status::Ok, 0, 0, "read"},
        {"tab\there\r\nform\ffeed\x1a", Status::Ok, 0, 0, "read"},
        {"caf\xc3\xa9 et \xe9t\xe9\n", Status::Ok, 0, 0, "read"},  // UTF-8 and Latin-1 both pass
        {std::string("0100: 86 2A\n\0Go 0100 Go\n", 24), Status::NotText, 2, 0,
         "not a text file: NUL byte at line 2"},
        {"a\nb\nc\x01", Status::NotText, 3, 1, "not a text file: control byte 0x01 at line 3"},
        {"\x7f" "ELF\x02\x01", Status::NotText, 1, 2, "not a text file: control byte 0x02 at line 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.english);
        std::string content;
        const auto outcome = boundedfile::read(write("text", c.bytes), content, limited(1000, true));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(boundedfile::describeEnglish(outcome), c.english);
        if (c.status == Status::NotText) {
            EXPECT_EQ(outcome.line, c.line);
            EXPECT_EQ(outcome.byte, c.byte);
            EXPECT_TRUE(content.empty());
        } else {
            EXPECT_EQ(content, c.bytes);
        }
        // A paste is judged by the same rule.
        EXPECT_EQ(boundedfile::checkText(c.bytes).status, c.status);
    }
}

TEST_F(BoundedFileTest, TheLineCountCarriesAcrossReadBlocks)
{
    std::string bytes;
    for (int i = 0; i < 30000; ++i)
        bytes += "0100: 86 2A\n";  // 360,000 bytes: several read blocks
    bytes += '\x03';
    std::string content;
    const auto outcome = boundedfile::read(write("long", bytes), content, limited(1 << 20, true));
    ASSERT_EQ(outcome.status, Status::NotText);
    EXPECT_EQ(outcome.line, 30001u);
    EXPECT_EQ(outcome.offset, bytes.size() - 1);
}

TEST_F(BoundedFileTest, FoldersMissingFilesAndUnreadableOnesAreNamed)
{
    std::string content;
    const auto folderOutcome = boundedfile::read(folder, content);
    EXPECT_EQ(folderOutcome.status, Status::IsFolder);
    EXPECT_EQ(boundedfile::describeFrench(folderOutcome), "c'est un dossier");

    const auto missing = boundedfile::read(folder + "/none", content);
    EXPECT_EQ(missing.status, Status::OpenFailed);
    EXPECT_EQ(boundedfile::describeFrench(missing), "fichier introuvable");
    EXPECT_EQ(boundedfile::describeEnglish(missing), "No such file or directory");

    EXPECT_EQ(boundedfile::read("", content).status, Status::OpenFailed);
}

TEST_F(BoundedFileTest, APipeIsReadToItsEndOrStoppedAtTheDeadline)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string path = "/dev/fd/" + std::to_string(ends[0]);

    // A writer that says something, then keeps the pipe open without a word.
    std::thread writer([&] { ASSERT_EQ(::write(ends[1], "Go\n", 3), 3); });
    writer.join();
    Options options;
    options.text = true;
    options.hasDeadline = true;
    options.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    std::string content;
    const auto waiting = boundedfile::read(path, content, options);
    EXPECT_EQ(waiting.status, Status::TimedOut);
    EXPECT_TRUE(content.empty());

    // Once the writer closes, the same kind of read ends with what was sent.
    int again[2];
    ASSERT_EQ(pipe(again), 0);
    ASSERT_EQ(::write(again[1], "Go\n", 3), 3);
    close(again[1]);
    options.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto done = boundedfile::read("/dev/fd/" + std::to_string(again[0]), content, options);
    EXPECT_TRUE(done.ok());
    EXPECT_EQ(content, "Go\n");
    close(again[0]);
    close(ends[0]);
    close(ends[1]);
}

TEST(BoundedFile, ByteOrderMarkIsSkippedOnlyAtTheStart)
{
    EXPECT_EQ(boundedfile::withoutByteOrderMark("\xEF\xBB\xBFS1"), "S1");
    EXPECT_EQ(boundedfile::withoutByteOrderMark("S1\xEF\xBB\xBF"), "S1\xEF\xBB\xBF");
    EXPECT_EQ(boundedfile::withoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

TEST(BoundedFile, LimitsAreWordedForPeople)
{
    EXPECT_EQ(boundedfile::limitEnglish(boundedfile::sizeLimit), "8 MiB");
    EXPECT_EQ(boundedfile::limitFrench(boundedfile::sizeLimit), "8\u00a0Mio");
    EXPECT_EQ(boundedfile::limitEnglish(2048), "2 KiB");
    EXPECT_EQ(boundedfile::limitEnglish(1234567), "1,234,567 bytes");
    EXPECT_EQ(boundedfile::limitFrench(1234567), "1\u00a0234\u00a0567\u00a0octets");
}

} // namespace
