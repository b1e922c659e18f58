#pragma once

#include "platform/Text.h"
#include "store/Other.h"
#include "xml/Reader.h"
