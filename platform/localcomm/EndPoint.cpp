#include "EndPoint.h"
