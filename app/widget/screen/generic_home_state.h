#pragma once
// The shared home's state lives with the home.
#include "app/widget/screen/generic_home/generic_home.h"
