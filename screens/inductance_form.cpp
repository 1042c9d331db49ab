#include "inductance_form.h"

void InductanceForm() {}
