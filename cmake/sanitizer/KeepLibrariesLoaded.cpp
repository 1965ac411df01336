// Linked into sanitizer builds only: the process never unloads a shared library. LeakSanitizer
// sees what a library's globals hold only while it is mapped, and the GL driver is unloaded with
// its context, so its lasting allocations would read as leaks of ours at exit.
extern "C" int dlclose(void*) { return 0; }
