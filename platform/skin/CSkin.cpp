#include "CSkin.h"
