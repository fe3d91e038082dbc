tarra_add_fuzzer(fuzz_disasm SOURCES fuzz_disasm.cpp LIBS tarra_disasm tarra_core)
