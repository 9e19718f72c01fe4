// Linked into sanitizer builds of test programs that draw through Mesa: its JIT code and
// unloaded drivers leave allocations that no suppression can name, so leak checks are off there.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
