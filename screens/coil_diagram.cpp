#include "coil_diagram.h"
