// The cassette line headless: edges recorded into tape text, tape text played
// back as levels over emulated time, and text no recorder would write.
#include "cassette.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Edge
{
    int64_t cycles;
    int level;
};

struct RecordRow
{
    const char *name;
    std::vector<Edge> edges;
    const char *text;
};

const RecordRow recordRows[] = {
    {"four edges", {{1000, 1}, {1720, 0}, {2440, 1}, {2620, 0}}, "0000 1\n0720 0\n0720 1\n0180 0\n"},
    {"first edge counts zero wherever it falls", {{987654321, 0}}, "0000 0\n"},
    {"short delta padded", {{0, 1}, {12, 0}}, "0000 1\n0012 0\n"},
    {"long delta keeps all its digits", {{0, 1}, {12345, 0}, {12346, 1}}, "0000 1\n12345 0\n0001 1\n"},
    {"same level twice is still a line", {{5, 1}, {9, 1}}, "0000 1\n0004 1\n"},
};

// One poll of the playback: at that cycle count, the level and whether the
// tape still plays afterwards.
struct Poll
{
    int64_t cycles;
    bool level;
    bool playing;
};

struct PlayRow
{
    const char *name;
    QByteArray text;
    std::vector<Poll> polls;
};

constexpr int64_t t = 1000000; // far beyond any count: the first poll takes a line

const PlayRow playRows[] = {
    {"four lines",
     "0000 1\n0720 0\n0720 1\n0180 0\n",
     {{t, true, true},              // line 1: high for one instruction
      {t + 3, false, true},         // line 2: low for 720
      {t + 3 + 719, false, true},
      {t + 3 + 720, true, true},    // line 3: high for 720
      {t + 3 + 1439, true, true},
      {t + 3 + 1440, false, false}, // only line 4 left: end of tape
      {t + 100000, false, false}}},
    {"exactly seven characters ends at once", "0100 1\n", {{t, false, false}}},
    {"empty tape", "", {{t, false, false}}},
    {"last line without a line end is not played", "0000 1\n0050 1", {{t, true, true}, {t + 1, false, false}}},
    {"five-digit count and the lines after it stay in step",
     "0000 1\n12345 0\n0100 1\n0010 0\n0001 1\n",
     {{t, true, true},
      {t + 1, false, true},
      {t + 12345, false, true},
      {t + 12346, true, true},
      {t + 12445, true, true},
      {t + 12446, false, true},
      {t + 12455, false, true},
      {t + 12456, false, false}}},
    {"windows line ends",
     "0000 1\r\n0720 0\r\n0720 1\r\n0180 0\r\n",
     {{t, true, true}, {t + 1, false, true}, {t + 720, false, true}, {t + 721, true, true},
      {t + 1440, true, true}, {t + 1441, false, false}}},
    {"a count that is not a number holds for nothing; a level other than 1 is low",
     "abcd 1\n0010 x\n0005 1\n0000 0\n",
     {{t, true, true}, {t, false, true}, {t + 9, false, true}, {t + 10, true, true}, {t + 15, false, false}}},
};

} // namespace

TEST(CassetteRecording, EdgesBecomeLines)
{
    for (const RecordRow &row : recordRows) {
        SCOPED_TRACE(row.name);
        CCassette cassette;
        for (const Edge &edge : row.edges)
            cassette.recordEdge(edge.cycles, edge.level);
        EXPECT_TRUE(cassette.recording);
        EXPECT_EQ(cassette.text(), row.text);
        EXPECT_EQ(cassette.lastEventCycles, row.edges.back().cycles);
    }
}

TEST(CassettePlayback, LevelsOverTime)
{
    for (const PlayRow &row : playRows) {
        SCOPED_TRACE(row.name);
        CCassette cassette;
        cassette.startPlaying(row.text.toStdString());
        EXPECT_TRUE(cassette.playing);
        EXPECT_EQ(cassette.lastEventCycles, 0);
        for (const Poll &poll : row.polls) {
            SCOPED_TRACE(poll.cycles - t);
            EXPECT_EQ(cassette.playLevel(poll.cycles), poll.level);
            EXPECT_EQ(cassette.playing, poll.playing);
        }
    }
}

TEST(CassettePlayback, EndOfTapeIsLoggedOnce)
{
    LogCapture log;
    CCassette cassette;
    cassette.startPlaying("0000 1\n0010 0\n");
    EXPECT_TRUE(cassette.playLevel(t));
    EXPECT_FALSE(cassette.playLevel(t + 1));
    EXPECT_FALSE(cassette.playing);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("End of Tape")});
    EXPECT_EQ(cassette.holdCycles, 0);
    EXPECT_FALSE(cassette.level);
}

TEST(CassettePlayback, RecordingPlaysBackInStep)
{
    // Pulses of unequal halves, including pauses of five digits.
    const std::vector<Edge> edges = {{100, 1}, {400, 0}, {420, 1}, {20420, 0}, {20500, 1}, {20600, 0}, {99999, 1}};
    CCassette recorder;
    for (const Edge &edge : edges)
        recorder.recordEdge(edge.cycles, edge.level);

    CCassette player;
    player.startPlaying(recorder.text());
    // Each line's level is held for that line's count: line k's level shows
    // from the time line k is taken until line k+1's count has passed.
    int64_t now = t;
    EXPECT_EQ(player.playLevel(now), true); // line 1, count 0
    for (size_t k = 1; k + 1 < edges.size(); ++k) {
        now += 1;
        const int64_t taken = now;
        EXPECT_EQ(player.playLevel(now), edges[k].level == 1) << k;
        const int64_t hold = edges[k].cycles - edges[k - 1].cycles;
        now = taken + hold - 1;
        EXPECT_EQ(player.playLevel(now), edges[k].level == 1) << k;
    }
    EXPECT_FALSE(player.playLevel(now + 1));
    EXPECT_FALSE(player.playing);
}

TEST(CassettePlayback, AnyContentEndsWithoutHarm)
{
    std::mt19937 random(6809);
    std::vector<QByteArray> tapes;
    for (int n = 0; n < 20; ++n) {
        QByteArray bytes(int(random() % 400), '\0');
        for (char &c : bytes)
            c = char(random());
        tapes.push_back(bytes);
    }
    tapes.push_back(QByteArray(1 << 20, '9') + "\n0001 1\n0001 0\n"); // one enormous line
    tapes.push_back(QByteArray(1000, '\n'));
    tapes.push_back("99999999999999999999999 1\n0001 0\n"); // a count too big to read: 0
    tapes.push_back("-500 1\n0001 0\n");                      // a negative count: 0

    for (const QByteArray &tape : tapes) {
        CCassette cassette;
        cassette.startPlaying(tape.toStdString());
        int64_t now = t;
        int polls = 0;
        // Every poll past the hold takes a line, so the tape ends within as
        // many polls as it has line ends, plus one.
        while (cassette.playing && polls <= tape.count('\n') + 1) {
            cassette.playLevel(now);
            now += cassette.holdCycles;
            ++polls;
        }
        EXPECT_FALSE(cassette.playing);
        EXPECT_GE(cassette.holdCycles, 0);
    }
}

TEST(CassetteRecording, SaveIsDueAfterMoreThanTenThousandQuietCycles)
{
    CCassette cassette;
    EXPECT_FALSE(cassette.recordingEnded(1000000));
    cassette.recordEdge(5000, 1);
    EXPECT_FALSE(cassette.recordingEnded(15000));
    EXPECT_TRUE(cassette.recordingEnded(15001));
    cassette.endRecording();
    EXPECT_FALSE(cassette.recording);
    EXPECT_TRUE(cassette.text().empty());
    EXPECT_FALSE(cassette.recordingEnded(1000000));
}

TEST(CassetteRecording, NewRecordingStartsAfresh)
{
    CCassette cassette;
    cassette.recordEdge(10, 1);
    cassette.recordEdge(20, 0);
    cassette.endRecording();
    cassette.recordEdge(5000, 1);
    EXPECT_EQ(cassette.text(), "0000 1\n");
}

TEST(CassetteStatus, PlayingBeforeRecording)
{
    const struct
    {
        bool playing;
        bool recording;
        const char *text;
    } rows[] = {{true, true, "Reading Tape 0%"}, {true, false, "Reading Tape 0%"}, {false, true, "Writing Tape"},
                {false, false, ""}};
    for (const auto &row : rows) {
        CCassette cassette;
        cassette.playing = row.playing;
        cassette.recording = row.recording;
        EXPECT_EQ(cassette.statusText(), row.text);
    }
}
