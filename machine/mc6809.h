// CMC6809: the board's Motorola 6809 processor.
//
// Registers (CMC6809Registers): B and A, which together are D (A high, read
// and written through D() and setD()); DP, overlaid with the latch of a
// direct-page offset so that the pair reads as the effective address of a
// direct operand; CC; X, Y, U, S, PC; the latch of a fetched 16-bit operand
// and a scratch word that the undefined TFR/EXG register codes reach.
//
// Reset: A B DP CC X Y U all 0, S 0x8000, PC from the vector the caller
// names (the board passes 0xE7FE, a mirror of 0xFFFE). CC 0 leaves I clear,
// so an IRQ is accepted at once.
//
// Not modelled, on purpose: there is no waiting state (CWAI and SYNC complete
// like ordinary instructions), no FIRQ source (F is just a bit of CC), no NMI
// arming by a load of S, and the cycle counts are flat (a stack instruction
// costs 5 whatever it moves, RTI 6, a long branch 5 taken or not). Every
// interrupt entry, SWI included, sets I and never F.
//
// Every memory access goes through the bus, in the order the instruction
// makes it: the PIA's data reads have side effects, so a not-taken branch
// does not read its offset and CLR writes without reading.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

class CBus;

// The direct-page overlay and the 16-bit transfers (D as B then A) rely on
// the host storing the low byte of a 16-bit value first.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the register overlays need a little-endian host");

struct CMC6809Registers
{
    uint8_t B;
    uint8_t A;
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

    // D is A (high) and B (low): the one way to read or write it.
    uint16_t D() const { return uint16_t(A << 8 | B); }
    void setD(uint16_t value)
    {
        A = uint8_t(value >> 8);
        B = uint8_t(value);
    }
};

// TFR and EXG between registers of different sizes touch the byte stored
// after an 8-bit register: A is followed by directOffset, B by A, CC by the
// spare byte and DP by CC. This layout is what makes that hold.
static_assert(offsetof(CMC6809Registers, B) == 0 && offsetof(CMC6809Registers, A) == 1,
              "D must be B (low) then A (high)");
static_assert(offsetof(CMC6809Registers, directOffset) == 2 && offsetof(CMC6809Registers, DP) == 3,
              "directAddress must overlay directOffset (low) and DP (high)");
static_assert(offsetof(CMC6809Registers, CC) == 4 && offsetof(CMC6809Registers, ccSpare) == 5,
              "CC must follow DP and precede its spare byte");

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

    // Page codes: the status of step() after an illegal opcode.
    static constexpr uint16_t pageOne = 0x01;
    static constexpr uint16_t pageTwo = 0x10;
    static constexpr uint16_t pageThree = 0x11;

    // An illegal opcode restarts the program at the reset vector's value.
    static constexpr uint16_t resetVector = 0xE7FE;
    static constexpr uint16_t swiVector = 0xFFFA;
    static constexpr uint16_t swi2Vector = 0xFFF4;
    static constexpr uint16_t swi3Vector = 0xFFF2;

    CMC6809() = default;
    CMC6809(const CMC6809 &) = delete;
    CMC6809 &operator=(const CMC6809 &) = delete;

    // Zero-fills the register block.
    void create();
    void reset(CBus *bus, uint16_t vectorAddress);
    // One instruction. Sets *cycles to its count; returns 0, or the page
    // code after an illegal opcode.
    inline uint16_t step(uint8_t *cycles);
    // IRQ entry: ignored while I is set in the block's CC.
    void interrupt(CMC6809Registers *block, uint16_t vectorAddress);
    // NMI entry: always taken.
    void nmi(uint16_t vectorAddress);
    CMC6809Registers *registers() { return &regs; }
    uint16_t pc() const { return regs.PC; }

    // The window installs this to show the illegal-instruction box; the core
    // itself only logs. The handler runs before the restart at the reset
    // vector's value, so a modal box pauses the machine on the faulty state.
    void setIllegalInstructionHandler(IllegalInstructionHandler handler, void *context)
    {
        illegalHandler = handler;
        illegalContext = context;
    }

    CBus *bus = nullptr;

    // The building blocks of the instructions. They are public so that each
    // rule can be exercised on its own; their inline definitions are in
    // mc6809_operations.h.

    // Interrupt entry and the stack primitives (mask bits 7..0: PC, U or S,
    // Y, X, DP, B, A, CC).
    void enterInterrupt(CMC6809Registers *block, uint16_t vectorAddress);
    inline void pushS(CMC6809Registers *block, uint8_t mask);
    inline void pushU(CMC6809Registers *block, uint8_t mask);
    inline void pullS(CMC6809Registers *block, uint8_t mask);
    inline void pullU(CMC6809Registers *block, uint8_t mask);

    // Operand access.
    inline uint8_t fetchByte();
    inline uint16_t fetchDirect();
    inline uint16_t fetchWord();
    inline uint16_t indexedAddress(uint8_t *cycles);
    // The effective address of any indexed postbyte, with the side effects
    // on the index register and the extra cycles of its form.
    uint16_t indexedEffectiveAddress(uint8_t postbyte, uint8_t *cycles);

    // Arithmetic and condition codes.
    inline void add8(uint8_t &accumulator, uint8_t operand);
    inline void adc8(uint8_t &accumulator, uint8_t operand);
    inline void sub8(uint8_t &accumulator, uint8_t operand);
    inline void sbc8(uint8_t &accumulator, uint8_t operand);
    inline void cmp8(uint8_t value, uint8_t operand);
    inline void add16(uint16_t operand);
    inline void sub16(uint16_t operand);
    inline void cmp16(uint16_t value, uint16_t operand);
    inline uint8_t neg8(uint8_t value);
    inline uint8_t com8(uint8_t value);
    inline uint8_t inc8(uint8_t value);
    inline uint8_t dec8(uint8_t value);
    inline uint8_t lsr8(uint8_t value);
    inline uint8_t ror8(uint8_t value);
    inline uint8_t rol8(uint8_t value);
    inline uint8_t asr8(uint8_t value);
    inline uint8_t asl8(uint8_t value);
    inline void clr8();
    inline void setNZ8(uint8_t value);
    inline void setNZ16(uint16_t value);
    inline void mul();
    inline void daa();

    // Whether the branch with this condition code (low digit of the opcode)
    // is taken with the current flags.
    inline bool branchTaken(uint8_t condition) const;

    void illegalInstruction(uint16_t pageCode);
    void transfer(uint8_t postbyte);
    void exchange(uint8_t postbyte);

private:
    inline uint8_t read8(uint16_t address);
    inline uint16_t read16(uint16_t address);
    inline void write8(uint16_t address, uint8_t value);
    inline void write16(uint16_t address, uint16_t value);
    inline void push8(uint16_t &stack, uint8_t value);
    inline void push16(uint16_t &stack, uint16_t value);
    inline uint8_t pull8(uint16_t &stack);
    inline uint16_t pull16(uint16_t &stack);
    inline void push(CMC6809Registers *block, uint16_t &stack, uint16_t other, uint8_t mask);
    inline void pull(CMC6809Registers *block, uint16_t &stack, uint16_t &other, uint8_t mask);
    inline void shortBranch(uint8_t condition);

    uint16_t illegal(uint16_t pageCode);

    // The decoder (mc6809_step.cpp): one handler per opcode of each page,
    // reached through one table look-up per page, the tables being the
    // decoder's own. A handler returns the step's status; it may add the
    // indexed extras to `count`, the cycles of the step.
    template <int opcode> uint16_t pageOneOp(uint8_t &count);
    template <int opcode> uint16_t pageThreeOp(uint8_t &count);
    template <int opcode> uint16_t pageTwoOp(uint8_t &count);
    friend struct CMC6809Decoder;

public:
    // An instruction from its first opcode byte on: the status above in
    // bits 8 and up, the cycle count in bits 0-7. Inside the entry the
    // count lives in a register, and the step is inline where it is
    // called, so an instruction costs one call and its own work.
    using StepEntry = uint32_t (*)(CMC6809 &);
    static const std::array<StepEntry, 256> stepEntries;

private:
    CMC6809Registers regs{};
    IllegalInstructionHandler illegalHandler = nullptr;
    void *illegalContext = nullptr;
};

#include "mc6809_operations.h"
