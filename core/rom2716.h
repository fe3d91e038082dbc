// CROM2716: the 2 KB monitor EPROM (a 2716).
//
// Registers: none; 2048 bytes of image, byte 0 at the first address of the
// window. Writes are ignored, as on the real part (the bus cycle happens, the
// EPROM simply does not drive or latch anything). The image is filled by
// load() before the processor is reset; bytes beyond the end of a short file
// are left at 0xFF, the value of an erased EPROM cell.
#pragma once

#include "component.h"

#include <QString>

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

    // Reads a whole file or resource (":/..." paths work too) and copies its
    // first 2048 bytes into the image. Logs the file's size. Returns false,
    // leaving the image untouched, when the path cannot be opened; showing
    // that to the user is the caller's business.
    bool load(const QString &path);

    // Copies an image already in memory (the first 2048 bytes of it).
    void loadImage(const uint8_t *data, int length);

private:
    uint8_t image[imageSize];
};
