#pragma once

#include "core/state/state.h"
