#pragma once

#include "platform/Text.h"
#include "store/Settings.h"
