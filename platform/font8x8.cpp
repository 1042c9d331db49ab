#include "font8x8.h"
