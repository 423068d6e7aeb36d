// A module whose PluginMain is data, not a function: the host must not call it.
extern "C" __attribute__((visibility("default"))) const char PluginMain[] = "not code";
