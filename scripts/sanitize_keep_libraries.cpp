// Linked into the programs of a sanitized build only. The system's GL and sound drivers
// are libraries their loaders open and close again (Mesa's DRI driver goes when the EGL
// display does); memory a driver keeps for the life of the process is then reported by
// LeakSanitizer at exit from a library no longer mapped, with no name to suppress it by.
// Here closing a library keeps it mapped: what its globals still hold is not reported,
// and any real leak inside it carries its name for tests/lsan_suppressions.txt.
#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) int dlclose(void*) { return 0; }
