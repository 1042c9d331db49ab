#include "numeric_field.h"
