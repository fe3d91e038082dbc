// tarrasm: our 6809 cross-assembler. The work is done in tools/asm.
#include "cli.h"

#include <iostream>

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return runTarrasm(arguments, std::cout, std::cerr);
}
