// CROM2716: the 2 KB monitor EPROM (a 2716).
//
// Registers: none; 2048 bytes of image, byte 0 at the first address of the
// window. Writes are ignored, as on the real part (the bus cycle happens, the
// EPROM simply does not drive or latch anything). The image is filled by
// loadImage() before the processor is reset, from bytes read elsewhere
// (memoryimage::readRomImage for files); bytes beyond the end of a short
// image are left at 0xFF, the value of an erased EPROM cell.
#pragma once

#include "component.h"

class CROM2716 : public CComponent
{
public:
    static constexpr int imageSize = 2048;

    explicit CROM2716(uint16_t base);

    bool isSelected(uint16_t address) const override { return inWindow(address); }
    uint8_t read(uint16_t address) override { return image[offsetOf(address) & (imageSize - 1)]; }
    void write(uint16_t, uint8_t) override {}
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return image; }
    // Reads only: a write still reaches write(), which ignores it.
    uint8_t *readPage(uint16_t pageStart) override { return linearPage(image, imageSize, pageStart); }

    // Copies an image's first 2048 bytes (fewer for a shorter image).
    void loadImage(const uint8_t *data, int length);

private:
    uint8_t image[imageSize];
};
