# Environment of the test runs (sourced by scripts/test).
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_odr_violation=0:suppressions=$root/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/tests/ubsan.supp"
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking --disable-component-update"
export QT_QUICK_BACKEND=software
# No GLX: the GL driver is unloaded before the leak check and its allocations
# cannot be named or suppressed; widgets and web views render in software.
export QT_XCB_GL_INTEGRATION=none
export QT_QPA_OFFSCREEN_NO_GLX=1
unset LUMOTRADE_HOME
