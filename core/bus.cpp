#include "bus.h"

#include <QtGlobal>

#include <cstring>

namespace {

// What answers where no chip does. It has no state, so one serves every bus.
class OpenBus : public CComponent
{
public:
    OpenBus() : CComponent(0, 0) {}
    bool isSelected(uint16_t) const override { return false; }
    uint8_t read(uint16_t) override { return 0xFF; }
    void write(uint16_t address, uint8_t) override
    {
        qDebug("Write tentative at address Ox%04x where no component is !", unsigned(address));
    }
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return nullptr; }
};

OpenBus openBus;

}

CBus::CBus()
{
    std::memset(decodeTable, noComponent, sizeof decodeTable);
    updateRoutes();
}

void CBus::updateRoutes()
{
    for (unsigned i = 0; i < 256; ++i)
        routes[i] = i < componentCount && components ? components[i] : &openBus;
    if (interposer)
        interposer->interpose(*this);
}

void CBus::setInterposer(CBusInterposer *newInterposer)
{
    interposer = newInterposer;
    updateRoutes();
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
    updateRoutes();
}
