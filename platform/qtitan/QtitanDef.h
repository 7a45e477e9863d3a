#pragma once
// Shared enumerations of the grid kit.
#include "qtitangrid_global.h"

namespace Qtitan {

// Value kind of a model column, as the views and the models agree on it.
enum modelDataType
{
    BoolDataType = 0,    // a truth value
    IntDataType = 1,     // a whole number
    DoubleDataType = 2,  // a decimal number
    StringDataType = 3   // text
};

} // namespace Qtitan
