#pragma once

#include "xml/Reader.h"
