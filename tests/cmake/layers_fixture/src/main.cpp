// The entry uses every module without declaring any.
#include "features/b/b.h"
