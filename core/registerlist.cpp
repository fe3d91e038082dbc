#include "registerlist.h"

#define BYTE_REGISTER(r)                                                                                          \
    {                                                                                                             \
        #r, 2, [](const CMC6809Registers &x) { return uint16_t(x.r); },                                          \
            [](CMC6809Registers &x, uint16_t v) { x.r = uint8_t(v); }                                            \
    }
#define WORD_REGISTER(r)                                                                                          \
    {                                                                                                             \
        #r, 4, [](const CMC6809Registers &x) { return x.r; }, [](CMC6809Registers &x, uint16_t v) { x.r = v; }    \
    }

const RegisterDescription registerList[registerCount] = {
    BYTE_REGISTER(A), BYTE_REGISTER(B), BYTE_REGISTER(CC), BYTE_REGISTER(DP), WORD_REGISTER(X),
    WORD_REGISTER(Y), WORD_REGISTER(U), WORD_REGISTER(S),  WORD_REGISTER(PC),
};

QString ccFlagText(uint8_t cc)
{
    static const char letters[] = "EFHINZVC";
    QString text;
    for (int bit = 0; bit < 8; ++bit)
        text += QLatin1Char((cc & (0x80 >> bit)) ? letters[bit] : '-');
    return text;
}

bool setRegisterFromText(CMC6809Registers &registers, int index, const QString &text)
{
    if (index < 0 || index >= registerCount)
        return false;
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 16);
    const uint limit = registerList[index].digits == 2 ? 0xFF : 0xFFFF;
    if (!ok || value > limit)
        return false;
    registerList[index].set(registers, uint16_t(value));
    return true;
}
