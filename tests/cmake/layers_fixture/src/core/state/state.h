#pragma once

#include "core/time/clock.h"
