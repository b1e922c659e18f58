#pragma once

#include "platform/graphics/Pen.h"
