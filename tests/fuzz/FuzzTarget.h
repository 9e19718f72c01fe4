#pragma once
// The libFuzzer entry points every fuzz program here defines. Under clang with
// -DKICKABOUT_FUZZ=ON libFuzzer supplies main; otherwise CorpusRunner.cpp does, replaying files
// (and, with --mutate, seeded variants of them) through the same entry point.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
/// Optional set-up before the first input; the runner calls it when the program defines it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
