// The bottom layer: it may include only itself.
#include "low/Other.h"
#include "middle/Middle.h"
