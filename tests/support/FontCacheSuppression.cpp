// cairo keeps the fontconfig patterns of the fonts it resolved in process-wide caches until the
// process ends; the leak checker of the sanitizer builds would report them as leaks.
// Visible, so the sanitizer runtime finds it despite the hidden default visibility.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
