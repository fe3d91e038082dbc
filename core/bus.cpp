#include "bus.h"

#include <QtGlobal>

#include <cstring>

CBus::CBus()
{
    std::memset(decodeTable, noComponent, sizeof decodeTable);
}

void CBus::build()
{
    unsigned count = 0;
    while (components && components[count] && count < noComponent)
        ++count;
    componentCount = uint8_t(count);

    std::memset(decodeTable, noComponent, sizeof decodeTable);

    uint8_t lastFound = noComponent;
    for (unsigned address = 0; address <= 0xFFFF; ++address) {
        for (unsigned i = 0; i < count; ++i) {
            if (!components[i]->isSelected(uint16_t(address)))
                continue;
            decodeTable[address] = uint8_t(i);
            if (i != lastFound) {
                qDebug("Component %x found at location 0x%x", i, address);
                lastFound = uint8_t(i);
            }
        }
    }
    qDebug("Number of components : %04x", unsigned(componentCount));
}

void CBus::reportUnmappedWrite(uint16_t address)
{
    qDebug("Write tentative at address Ox%04x where no component is !", unsigned(address));
}
