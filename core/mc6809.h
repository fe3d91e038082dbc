// CMC6809: the board's Motorola 6809 processor.
//
// Registers (CMC6809Registers): A, B (overlaid as D, A high), DP, CC, X, Y,
// U, S, PC, plus the operand latches the decoder uses. Reset: A B DP CC X Y U
// all 0, S 0x8000, PC from the reset vector; CC 0 means IRQs are accepted at
// once. There is no waiting state: CWAI and SYNC complete like ordinary
// instructions, and the counts are flat (a stack instruction costs 5 cycles
// whatever it moves). Every memory access goes through the bus, in the order
// the real part makes them, because the PIA's data reads have side effects.
#pragma once

#include <cstdint>

class CBus;

// The accumulator and direct-page overlays rely on the host storing the low
// byte of a 16-bit value first.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the register overlays need a little-endian host");

struct CMC6809Registers
{
    union {
        struct {
            uint8_t B;
            uint8_t A;
        };
        uint16_t D;
    };
    union {
        struct {
            uint8_t directOffset;
            uint8_t DP;
        };
        uint16_t directAddress;
    };
    uint8_t CC;
    uint8_t ccSpare; // the high byte a 16-bit transfer into CC writes; nothing reads it
    uint16_t X;
    uint16_t Y;
    uint16_t U;
    uint16_t S;
    uint16_t PC;
    uint16_t operand;
    uint16_t scratch;
    uint16_t *indexTable[4];
    uint8_t *registerTable[16];
};

namespace cc {
constexpr uint8_t E = 0x80;
constexpr uint8_t F = 0x40;
constexpr uint8_t H = 0x20;
constexpr uint8_t I = 0x10;
constexpr uint8_t N = 0x08;
constexpr uint8_t Z = 0x04;
constexpr uint8_t V = 0x02;
constexpr uint8_t C = 0x01;
}

class CMC6809
{
public:
    using IllegalInstructionHandler = void (*)(void *context, uint16_t pageCode);

    CMC6809() = default;
    ~CMC6809();
    CMC6809(const CMC6809 &) = delete;
    CMC6809 &operator=(const CMC6809 &) = delete;

    void create();
    void reset(CBus *bus, uint16_t vectorAddress);
    uint16_t step(uint8_t *cycles);
    void interrupt(CMC6809Registers *block, uint16_t vectorAddress);
    void nmi(uint16_t vectorAddress);
    CMC6809Registers *registers() { return regs; }
    uint16_t pc() const { return regs->PC; }

    // The window installs this to show the illegal-instruction box; the core
    // itself only logs.
    void setIllegalInstructionHandler(IllegalInstructionHandler handler, void *context)
    {
        illegalHandler = handler;
        illegalContext = context;
    }

    CBus *bus = nullptr;

private:
    CMC6809Registers *regs = nullptr;
    IllegalInstructionHandler illegalHandler = nullptr;
    void *illegalContext = nullptr;
};
