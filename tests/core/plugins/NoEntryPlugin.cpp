// A module without PluginMain: the host must skip it.
extern "C" __attribute__((visibility("default"))) int NotAPlugin() { return 0; }
