#include "windings_form.h"

void WindingsForm() {}
