#pragma once

// The built-in simplified-to-traditional character pairs that fill the
// translator's map. Constant data only: nothing is built at load time.
class Sim2TraTable
{
public:
    // One pair: the UTF-8 text of a simplified character and of the
    // traditional character that replaces it (three bytes each).
    struct Pair {
        char simplified[4];
        char traditional[4];
    };

    static int count();
    // index in [0, count())
    static const Pair& at(int index);
};
