#include "screen_text.h"
