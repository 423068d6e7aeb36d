// Compiled into each program of a sanitizer build: fontconfig keeps its configuration and the
// fonts it scanned for the life of the process (as the one font map a font set has does), which
// LeakSanitizer would report at exit; the suppressed reports are not listed either, so that a
// program's standard error holds only its own lines.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
