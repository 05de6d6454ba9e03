// Fontconfig keeps its configuration and pattern caches for the life of the process and frees
// them only on an explicit shutdown that a plug-in must never call (the host shares the
// library). The leak checker of the sanitizer builds reports them at exit; they are not ours.
// Exported: the sanitizer runtime looks the hook up in the executable at run time.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
