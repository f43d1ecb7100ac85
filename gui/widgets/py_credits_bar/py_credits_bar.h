#pragma once

// The credits bar folder's entry, named after the folder like every other one.
#include "gui/widgets/py_credits_bar/py_credits.h"
