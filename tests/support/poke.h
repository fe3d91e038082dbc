// The two helpers every machine and window fixture needs: bytes written
// through a bus, and a form's widget found by its object name.
#pragma once

#include "bus.h"

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

// Writes the bytes from address on, as the processor would (a ROM keeps its
// own bytes); the address wraps within 16 bits.
template <class Bytes>
void poke(CBus &bus, uint16_t address, const Bytes &bytes)
{
    for (auto b : bytes)
        bus.writeByte(address++, uint8_t(b));
}

inline void poke(CBus &bus, uint16_t address, std::initializer_list<int> bytes)
{
    poke<std::initializer_list<int>>(bus, address, bytes);
}

// The child of that class and object name; a missing one fails the test.
template <class T>
T *widget(const QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
