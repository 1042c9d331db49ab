#include "winding_solvers.h"
