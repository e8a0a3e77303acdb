#include "middle/Middle.h"
#include "low/Low.h"
#include <vector>
