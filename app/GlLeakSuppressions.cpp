// Under AddressSanitizer: the GL driver stack keeps a few allocations for the life of the
// process, which the leak check would report at exit. These entries silence exactly those
// libraries; WindowRun pins them so the reports carry their names.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libdbus\nleak:libGL.so\n"
           "leak:libGLX.so\nleak:libX11\nleak:libxcb\nleak:libSDL2\n";
}
#endif
