#include "platform/controls/Button.h"
