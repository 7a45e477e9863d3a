#include "Bus.h"
