#pragma once

#include "base/geometry.h"
