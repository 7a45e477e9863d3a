#pragma once
// The surroundings of every GUI test: a fresh temporary home with the
// shipped config files, the host's resources, the prompt seam and the guard
// that closes stray modal windows.
#include <QString>

class TestEnvironment
{
public:
    // Before the application object: temporary home (LUMOTRADE_HOME, also
    // the current directory), web engine settings, shared GL contexts, no GLX.
    static void prepare();
    // After the application object: host resources, prompt seam, modal guard.
    static void activate();
    // The temporary home of this run.
    static QString home();
    // The source tree, from LUMO_TEST_SOURCE_DIR (empty when unset).
    static QString sourceDir();
};
