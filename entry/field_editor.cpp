#include "field_editor.h"
