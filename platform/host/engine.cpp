#include "platform/host/module_abi.h"
