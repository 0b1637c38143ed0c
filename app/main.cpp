#include "platform/host/module_abi.h"
extern "C" __attribute__((visibility("default"))) int brontivex_module_main(bx::EngineContext*) { return 0; }
