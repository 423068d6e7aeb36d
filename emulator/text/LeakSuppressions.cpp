// Compiled into each program of a sanitizer build: fontconfig keeps its configuration and the
// fonts it scanned for the life of the process, which LeakSanitizer would report at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
