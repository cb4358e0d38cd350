#include "features/a/a.h"
