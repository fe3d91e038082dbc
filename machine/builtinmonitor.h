// The built-in monitor as the build assembled it from rom/monitor.asm: its
// 2 KB image and its symbol file, compiled in (rom/embedmonitor.cmake writes
// the definitions), so that the core knows the monitor without reading any
// file or resource.
#pragma once

#include "rom2716.h"

namespace builtinmonitor {

constexpr int imageSize = CROM2716::imageSize;
extern const unsigned char image[imageSize];
// The symbol file's text, as tarrasm wrote it.
extern const char symbols[];

}
