#include "platform/hid/internal/HidLibrary.h"
