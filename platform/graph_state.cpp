#include "graph_state.h"
