/*
 * Starts from an erased image, then overlays the loaded bytes, clamping the length to the array's
 * bounds.
 */
#include "rom2716.h"

#include <algorithm>
#include <cstring>

CROM2716::CROM2716(uint16_t base) : CComponent(base, imageSize)
{
    std::memset(image, 0xFF, sizeof image);
}

void CROM2716::loadImage(const uint8_t *data, int length)
{
    const int n = std::clamp(length, 0, imageSize);
    if (n > 0)
        std::memcpy(image, data, size_t(n));
}
