// A module that loads but offers no entry: the host must refuse to start it.
extern "C" __attribute__((visibility("default"))) int brontivex_other_symbol() { return 0; }
