#pragma once

#include "platform/Window.h"
#include "platform/display/Screen.h"
