#pragma once

#include "platform/display/Screen.h"
#include "platform/Window.h"
