tarra_add_fuzzer(fuzz_asm SOURCES fuzz_asm.cpp LIBS tarra_asm)
