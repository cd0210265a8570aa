#pragma once

// The storage test doubles live in tests/storage; this name stays for older includes.
#include "storage/faultystorageio.h"
