#pragma once

// jpeglib.h uses size_t and FILE without including their headers.
#include <jerror.h>
#include <jpeglib.h>

#include <cstddef>
#include <cstdio>
