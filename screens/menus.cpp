#include "menus.h"
