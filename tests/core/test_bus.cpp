// Decode table, unmapped addresses and word order.
#include "bus.h"
#include "ram6116.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A chip that answers a fixed window and records the order of its accesses.
class RecordingChip : public CComponent
{
public:
    RecordingChip(uint16_t base, uint16_t size) : CComponent(base, size) {}
    bool isSelected(uint16_t address) const override { return inWindow(address); }
    uint8_t read(uint16_t address) override
    {
        accesses.push_back(address);
        return uint8_t(address);
    }
    void write(uint16_t address, uint8_t value) override { writes.push_back({address, value}); }
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return nullptr; }

    std::vector<uint16_t> accesses;
    std::vector<std::pair<uint16_t, uint8_t>> writes;
};

TEST(Bus, SingleRamDecodesAndReportsItsLocation)
{
    CRAM6116 ram(0x0000);
    CComponent *list[] = {&ram, nullptr};
    CBus bus;
    bus.setComponents(list);
    LogCapture log;
    bus.build();
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("Component 0 found at location 0x0"),
                                        QStringLiteral("Number of components : 0001")}));

    ram.storage()[0x7FF] = 0x42;
    EXPECT_EQ(bus.readByte(0x0800), 0xFF);
    EXPECT_EQ(bus.readWord(0x07FF), 0x42FF);
}

TEST(Bus, EmptyListReadsFloatHighAndLogsEveryWrite)
{
    CComponent *list[] = {nullptr};
    CBus bus;
    bus.setComponents(list);
    LogCapture log;
    bus.build();
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Number of components : 0000")});
    EXPECT_EQ(bus.readByte(0x1234), 0xFF);
    EXPECT_EQ(bus.readWord(0xFFFF), 0xFFFF);
    log.clear();
    bus.writeByte(0x00AB, 1);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Write tentative at address Ox00ab where no component is !")});
}

TEST(Bus, LaterChipOwnsSharedAddresses)
{
    RecordingChip low(0x1000, 0x100);
    RecordingChip high(0x1080, 0x100);
    CComponent *list[] = {&low, &high, nullptr};
    CBus bus;
    bus.setComponents(list);
    LogCapture log;
    bus.build();
    EXPECT_EQ(bus.decodeTable[0x107F], 0);
    EXPECT_EQ(bus.decodeTable[0x1080], 1);
    EXPECT_EQ(bus.decodeTable[0x10FF], 1);
    EXPECT_EQ(bus.decodeTable[0x1180], CBus::noComponent);
    // Over the shared range the scan meets both chips at every address, so
    // the owner changes (and is reported) twice per address.
    ASSERT_EQ(log.lines().size(), 1 + (1 + 2 * 0x7F) + 1);
    EXPECT_EQ(log.lines().first(), QStringLiteral("Component 0 found at location 0x1000"));
    EXPECT_EQ(log.lines().at(1), QStringLiteral("Component 1 found at location 0x1080"));
    EXPECT_EQ(log.lines().at(2), QStringLiteral("Component 0 found at location 0x1081"));
    EXPECT_EQ(log.lines().last(), QStringLiteral("Number of components : 0002"));
}

TEST(Bus, WordsAreHighByteFirstAndWrapAtTop)
{
    RecordingChip top(0xFF00, 0x100);
    RecordingChip bottom(0x0000, 0x100);
    CComponent *list[] = {&top, &bottom, nullptr};
    CBus bus;
    bus.setComponents(list);
    bus.build();

    EXPECT_EQ(bus.readWord(0xFFFF), 0xFF00);
    EXPECT_EQ(top.accesses, std::vector<uint16_t>{0xFFFF});
    EXPECT_EQ(bottom.accesses, std::vector<uint16_t>{0x0000});

    bus.writeWord(0x0010, 0x1234);
    const std::vector<std::pair<uint16_t, uint8_t>> expected{{0x0010, 0x12}, {0x0011, 0x34}};
    EXPECT_EQ(bottom.writes, expected);

    top.accesses.clear();
    bus.readWord(0xFF20);
    EXPECT_EQ(top.accesses, (std::vector<uint16_t>{0xFF20, 0xFF21}));
}

// Only entries below the count name a chip, however the table was filled;
// and a rebuild with a new list forgets the chips of the old one.
TEST(Bus, AccessesFollowTheCurrentListAndCount)
{
    RecordingChip first(0x0000, 0x100);
    RecordingChip second(0x0100, 0x100);
    CComponent *both[] = {&first, &second, nullptr};
    CBus bus;
    bus.setComponents(both);
    bus.build();
    EXPECT_EQ(bus.readByte(0x0105), 0x05);
    EXPECT_EQ(second.accesses, std::vector<uint16_t>{0x0105});

    // A table filled by hand: entry 1 with a count of 1 names no chip.
    bus.componentCount = 1;
    bus.decodeTable[0x0042] = 0;
    bus.decodeTable[0x0043] = 1;
    bus.updateRoutes();
    EXPECT_EQ(bus.readByte(0x0042), 0x42);
    EXPECT_EQ(bus.readByte(0x0043), 0xFF);
    LogCapture log;
    bus.writeByte(0x0043, 7);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Write tentative at address Ox0043 where no component is !")});
    EXPECT_TRUE(second.writes.empty());

    // A new list, as after loading another ROM: the old chips are not reached.
    RecordingChip replacement(0x0000, 0x100);
    CComponent *one[] = {&replacement, nullptr};
    bus.setComponents(one);
    bus.build();
    second.accesses.clear();
    first.accesses.clear();
    EXPECT_EQ(bus.readByte(0x0105), 0xFF);
    EXPECT_EQ(bus.readByte(0x0005), 0x05);
    EXPECT_TRUE(second.accesses.empty());
    EXPECT_TRUE(first.accesses.empty());
    EXPECT_EQ(replacement.accesses, std::vector<uint16_t>{0x0005});
}

// The bus built over `list`, the locations it reports kept out of the output.
void buildQuietly(CBus &bus, CComponent **list)
{
    bus.setComponents(list);
    LogCapture log;
    bus.build();
}

// Plain memory is reached through its pages without calling the chip; every
// access must still land on the byte the chip's own read and write would.
// Each case is a RAM window the page rule has to get right, swept over a
// range that covers its edges and some of its mirrors.
struct PageCase {
    const char *name;
    uint16_t base;
    uint16_t mask;
    unsigned from;
    unsigned to;
};

class DirectPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(DirectPages, EveryAccessLandsWhereTheChipPutsIt)
{
    const PageCase &c = GetParam();
    CRAM6116 ram(c.base);
    ram.setMask(c.mask);
    CComponent *list[] = {&ram, nullptr};
    CBus bus;
    buildQuietly(bus, list);

    for (unsigned a = c.from; a <= c.to; ++a) {
        const uint16_t address = uint16_t(a);
        if (!ram.isSelected(address))
            continue;
        const uint8_t written = uint8_t(a * 13 + 7);
        bus.writeByte(address, written);
        ASSERT_EQ(ram.read(address), written) << std::hex << a;
        ram.write(address, uint8_t(~written));
        ASSERT_EQ(bus.readByte(address), uint8_t(~written)) << std::hex << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DirectPages, ::testing::Values(
    PageCase{"BoardRam", 0x0000, 0xE7FF, 0x0000, 0x1FFF},          // 2 KB seen four times
    PageCase{"StartsMidPage", 0x0080, 0xFFFF, 0x0000, 0x0AFF},     // first and last pages shared with nothing
    PageCase{"MaskIgnoresALowLine", 0x0000, 0xFFF7, 0x0000, 0x0FFF}, // 0x0008 is 0x0000 again
    PageCase{"UnalignedWithMirrors", 0x0780, 0xE7FF, 0x0000, 0x27FF},
    PageCase{"OnlyTheLowByteDecoded", 0x0000, 0x00FF, 0x0000, 0x03FF}),
    [](const ::testing::TestParamInfo<PageCase> &info) { return std::string(info.param.name); });

// A page another chip shares keeps every access of that chip going to it;
// and a stand-in put on the RAM's route sees the accesses of the pages the
// RAM has whole, until the RAM itself is put back.
TEST(Bus, SharedPagesAndStandInsGoThroughTheRoute)
{
    CRAM6116 ram(0x0000);
    RecordingChip device(0x0140, 0x10);
    CComponent *list[] = {&ram, &device, nullptr};
    CBus bus;
    buildQuietly(bus, list);

    ram.storage()[0x0120] = 0x5A;
    EXPECT_EQ(bus.readByte(0x0120), 0x5A);
    EXPECT_EQ(bus.readByte(0x0145), 0x45);
    bus.writeByte(0x0146, 9);
    EXPECT_EQ(device.accesses, std::vector<uint16_t>{0x0145});
    EXPECT_EQ(device.writes, (std::vector<std::pair<uint16_t, uint8_t>>{{0x0146, 9}}));
    EXPECT_EQ(ram.storage()[0x0146], 0);

    RecordingChip standIn(0, 0);
    bus.setRoute(0, &standIn);
    EXPECT_EQ(bus.readByte(0x0310), 0x10);
    bus.writeByte(0x0311, 3);
    EXPECT_EQ(standIn.accesses, std::vector<uint16_t>{0x0310});
    EXPECT_EQ(standIn.writes, (std::vector<std::pair<uint16_t, uint8_t>>{{0x0311, 3}}));
    EXPECT_EQ(ram.storage()[0x0311], 0);

    bus.setRoute(0, &ram);
    bus.writeByte(0x0311, 4);
    EXPECT_EQ(ram.storage()[0x0311], 4);
    EXPECT_EQ(standIn.writes.size(), 1u);
}

} // namespace
